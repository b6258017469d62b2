#pragma once

#include "core/platform.h"

#include <QString>

#include <memory>

// The platform backend for this desktop: X11 where Qt runs on an X display, the generic Qt
// backend elsewhere (Wayland, offscreen). servicesModule is the file of the sound and printing
// services, loaded when first wanted.
std::unique_ptr<Platform> makePlatform(const QString& servicesModule);

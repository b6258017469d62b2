#pragma once

#include "core/platform.h"

#include <memory>

// The platform backend for this desktop: X11 where Qt runs on an X display, the generic Qt
// backend elsewhere (Wayland, offscreen).
std::unique_ptr<Platform> makePlatform();

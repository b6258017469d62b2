/*
 * Asks X11Platform first and falls back to QtPlatform, passing the same module name to either.
 */
#include "app/platform/make_platform.h"

#include "app/platform/qt/qt_platform.h"
#include "app/platform/x11/x11_platform.h"

std::unique_ptr<Platform> makePlatform(const QString& servicesModule)
{
    if (X11Platform::available()) {
        return std::make_unique<X11Platform>(servicesModule);
    }
    return std::make_unique<QtPlatform>(servicesModule);
}

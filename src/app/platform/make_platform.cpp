#include "app/platform/make_platform.h"

#include "app/platform/qt/qt_platform.h"

std::unique_ptr<Platform> makePlatform()
{
    return std::make_unique<QtPlatform>();
}

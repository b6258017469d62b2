/*
 * Works out from three environment variables which Qt platform plugins to try, and writes the
 * answer back for Qt to read. The decision itself depends only on the values passed in, so it can
 * be checked without changing the process environment.
 */
#include "app/platform/qt_platform_choice.h"

#include <cstdlib>

namespace {

bool isWaylandSession(const SessionEnvironment& session)
{
    return session.sessionType == "wayland" ||
           (session.waylandDisplay.has_value() && !session.waylandDisplay->empty());
}

// The first plugin of a list such as "wayland;xcb", and of "wayland-egl".
bool asksForWayland(std::string_view platforms)
{
    // For "wayland-egl;xcb" this yields "wayland-egl", which matches; "xcb;wayland" yields "xcb",
    // which does not. Cutting at the colon below drops a plugin's options.
    const std::string_view first = platforms.substr(0, platforms.find(';'));
    return first.substr(0, first.find(':')).starts_with("wayland");
}

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

std::optional<std::string> chosenQtPlatform(const SessionEnvironment& session)
{
    if (!isWaylandSession(session)) {
        return std::nullopt;
    }
    const bool chosenOnPurpose = session.qtPlatform.has_value() && !session.qtPlatform->empty() &&
                                 !asksForWayland(*session.qtPlatform);
    if (chosenOnPurpose) {
        return std::nullopt;
    }
    return "xcb;wayland";
}

void chooseQtPlatform()
{
    const SessionEnvironment session{variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"),
                                     variable("QT_QPA_PLATFORM")};
    if (const std::optional<std::string> platform = chosenQtPlatform(session)) {
        // The final 1 overwrites an existing value; with 0 a Wayland choice already set would
        // survive.
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    }
}

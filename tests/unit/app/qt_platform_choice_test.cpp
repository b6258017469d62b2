// Which Qt platform the trainer starts on, from the session's environment.
#include "app/platform/qt_platform_choice.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// An empty optional stands for a variable that is not set at all, an empty string for one that is
// set to nothing; the table uses both, as they are separate inputs.
struct Case {
    const char* what;
    SessionEnvironment session;
    std::optional<std::string> chosen;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what << ':';
    const std::pair<const char*, const std::optional<std::string>&> variables[] = {
        {"XDG_SESSION_TYPE", c.session.sessionType},
        {"WAYLAND_DISPLAY", c.session.waylandDisplay},
        {"QT_QPA_PLATFORM", c.session.qtPlatform}};
    // An unset variable and an empty one print differently, so a failure tells them apart. Both
    // arms of the choice must be std::string, hence the wrapped literal.
    for (const auto& [name, value] : variables) {
        *os << ' ' << name << (value ? "=\"" + *value + '"' : std::string(" unset"));
    }
}

// Used as input and as expected result; as a result it means that no platform is named. Both
// constants stay above the table, which copies them while the file's globals are initialised in
// order.
const std::optional<std::string> unset;
const std::optional<std::string> xwaylandFirst = "xcb;wayland";

// Either sign of Wayland is enough by itself, but an empty display name is no sign. A choice that
// starts with a Wayland platform is replaced even when xcb follows it; xcb, offscreen and vnc are
// left alone.
const Case cases[] = {
    {"an X session keeps Qt's choice", {"x11", unset, unset}, unset},
    {"no session type, no Wayland display", {unset, unset, unset}, unset},
    {"an X session with a test's offscreen", {"x11", unset, "offscreen"}, unset},
    {"a Wayland session", {"wayland", "wayland-0", unset}, xwaylandFirst},
    {"a Wayland display without the session type", {unset, "wayland-0", unset}, xwaylandFirst},
    {"the session type without a Wayland display", {"wayland", unset, unset}, xwaylandFirst},
    {"an empty Wayland display and an X session", {"x11", "", unset}, unset},
    {"a Wayland session with Wayland asked for",
     {"wayland", "wayland-0", "wayland"},
     xwaylandFirst},
    {"a Wayland session with wayland-egl first",
     {"wayland", "wayland-0", "wayland-egl;xcb"},
     xwaylandFirst},
    {"a Wayland session with an empty choice", {"wayland", "wayland-0", ""}, xwaylandFirst},
    {"a Wayland session with xcb asked for", {"wayland", "wayland-0", "xcb"}, unset},
    {"a Wayland session with offscreen asked for", {"wayland", "wayland-0", "offscreen"}, unset},
    {"a Wayland session with vnc and its options",
     {"wayland", "wayland-0", "vnc:size=800x600"},
     unset},
};

class PlatformChoice : public testing::TestWithParam<Case> {};

TEST_P(PlatformChoice, RunsOnXwaylandInAWaylandSessionUnlessAnotherPlatformWasAskedFor)
{
    EXPECT_EQ(chosenQtPlatform(GetParam().session), GetParam().chosen) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Sessions, PlatformChoice, testing::ValuesIn(cases),
                         caseNamedBy(&Case::what));

}  // namespace

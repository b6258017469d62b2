#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Qt platform the trainer starts on is chosen here, before the application object exists,
// never left to Qt. On a Wayland session Qt would pick its native Wayland client wherever the
// Wayland plugin is installed (another package may pull it in), and a Wayland client can neither
// hold the keyboard from the desktop, nor switch the input language, nor click at a fixed point:
// the Windows key would open the desktop's menu and the burst would click under the pupil's
// pointer. The trainer therefore runs on Xwayland there, as an X client.

struct SessionEnvironment {
    std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    std::optional<std::string> qtPlatform;      // QT_QPA_PLATFORM
};

// The value QT_QPA_PLATFORM gets, or nothing where it stays as it is.
// - Not a Wayland session: Qt's own choice (X11 on an X session, whatever a test asked for).
// - A Wayland session: "xcb;wayland", Xwayland first and the native client only where the
//   session runs no Xwayland (the trainer then starts without the keyboard hold rather than not
//   at all). A Wayland choice already in QT_QPA_PLATFORM is overridden too: desktops and users
//   set it for every program, and left alone it would undo the keyboard hold. Any other choice
//   (xcb, offscreen, vnc) was made on purpose for this program and stands.
std::optional<std::string> chosenQtPlatform(const SessionEnvironment& session);

// Reads the environment and sets QT_QPA_PLATFORM accordingly; call before QApplication.
void chooseQtPlatform();

#pragma once

#include "app/platform/qt/qt_platform.h"

// The backend for an X11 desktop: the input language is the server's XKB keyboard group and
// clicks are synthesized through XTEST, so they reach whatever window lies under the cursor.
// The screen size, the clock, the random numbers and the sounds are the generic backend's.
//
// The keyboard group is shared by every program on the display, so the group found at start
// is put back when the program ends. While a drill is in front the trainer holds an active
// keyboard grab: the window manager's own keys (its start menu on the Windows key, Alt+Tab)
// then reach the trainer instead; the grab ends with the drill and with the program.
class X11Platform : public QtPlatform {
public:
    // Whether Qt runs on an X display this backend can talk to (not under offscreen or Wayland).
    static bool available();

    explicit X11Platform(const QString& servicesModule = {});
    ~X11Platform() override;
    X11Platform(const X11Platform&) = delete;
    X11Platform& operator=(const X11Platform&) = delete;

    void ActivateKeyboardLayout(uint32_t handle) override;
    void mouse_event(unsigned flags) override;
    void endProgram() override;
    void keepOffTaskbar(quintptr window) override;
    bool holdKeyboard(quintptr window) override;
    void releaseKeyboard() override;

private:
    void restoreKeyboardGroup();

    int m_groupAtStart = -1;  // -1: the group could not be read, so there is nothing to restore
    bool m_hasXTest = false;
    bool m_keyboardHeld = false;
};

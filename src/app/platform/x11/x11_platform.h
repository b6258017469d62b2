#pragma once

#include "app/platform/qt/qt_platform.h"
#include "app/platform/x11/front_keeper.h"

#include <optional>

// The backend for an X11 desktop: the input language is the server's XKB keyboard group and
// clicks are synthesized through XTEST, so they reach whatever window lies under the cursor; a
// burst's clicks are synthesized only where the pointer really went to the burst's point, and
// otherwise posted to the program's own widget there.
// The screen size, the clock, the random numbers and the sounds are the generic backend's.
//
// The keyboard group is shared by every program on the display, so the group found at start
// is put back when the program ends. While a drill is in front the trainer holds an active
// keyboard grab: the window manager's own keys (its start menu on the Windows key, Alt+Tab)
// then reach the trainer instead; the grab ends with the drill and with the program. While a
// drill is in front the window also takes the front back from pop-ups (FrontKeeper).
class X11Platform final : public QtPlatform {
public:
    // Whether Qt runs on an X display this backend can talk to (not under offscreen or Wayland).
    static bool available();

    explicit X11Platform(const QString& servicesModule = {});
    ~X11Platform() override;
    X11Platform(const X11Platform&) = delete;
    X11Platform& operator=(const X11Platform&) = delete;

    void ActivateKeyboardLayout(uint32_t handle) override;
    void SetCursorPos(int x, int y) override;
    void mouse_event(unsigned flags) override;
    void endProgram() override;
    void keepOffTaskbar(quintptr window) override;
    bool holdKeyboard(quintptr window) override;
    void releaseKeyboard() override;
    void keepInFront(quintptr window) override;
    void leaveFront() override;

private:
    void restoreKeyboardGroup();
    // Whether synthesized clicks may follow SetCursorPos: true once the pointer has been seen at
    // the point it was put (afterwards the clicks follow the pointer, as the pupil moves it);
    // false when the display refused to move it (some Xwayland compositors), and the clicks are
    // then posted to the program's own widget at the point instead of landing under the
    // pupil's resting pointer.
    bool pointerReachedClickPoint();

    int m_groupAtStart = -1;  // -1: the group could not be read, so there is nothing to restore
    bool m_hasXTest = false;
    bool m_keyboardHeld = false;
    std::optional<bool> m_pointerReached;  // unknown until the first click after SetCursorPos
    FrontKeeper m_front;
};

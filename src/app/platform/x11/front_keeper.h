#pragma once

#include <QTimer>

// Xlib's own name for the type behind Display, declared here so that this header does not bring
// in Xlib's macros (None, Bool, Status) to every file that includes it.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): the name is Xlib's, not ours

// Keeps the trainer's window in front of an X11 desktop while a drill is in front. A window that
// pops up (a notification, an update dialog) takes the activation and, on most window managers,
// the full-screen layer with it: the pop-up and the panels then cover the target. About a second
// after the trainer has lost the activation it asks the window manager for it again, as a pager
// would (_NET_ACTIVE_WINDOW with source indication 2, which focus-stealing prevention lets
// through), and asks for the full-screen state back if the window lost it; it goes on asking
// every second while the drill is in front and another window is active. A window of the
// trainer's own (a message box over the drill) keeps the activation within the program and is
// left alone.
class FrontKeeper {
public:
    // display: the X connection the window lives on; null makes every call do nothing.
    explicit FrontKeeper(_XDisplay* display);

    void keep(unsigned long window);
    void leave();

    // The handler of the timer: one look at the activation, every half second.
    void check();

private:
    void requestActivation() const;
    void requestFullScreen() const;
    bool isFullScreen() const;

    _XDisplay* m_display;
    unsigned long m_window = 0;  // 0: the front is left to the desktop
    int m_checksAway = 0;        // checks in a row that found another program active
    QTimer m_timer;
};

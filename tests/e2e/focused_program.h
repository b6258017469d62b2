#pragma once

#include <X11/Xlib.h>

// The window that holds `window` (the root for a top-level one); 0 when the server cannot say.
Window parentOf(Display* display, Window window);

// The program that has the keyboard focus, asked through the window manager's ping
// (_NET_WM_PING) whether it has handled the keys sent to it so far. A program answers a ping
// only once it has read the events queued before it; a second ping, sent after that answer,
// comes back only after the program's next turn of its event loop, in which it handled those
// keys and sent what it does in answer (a group switch) to the server before the answer.
class FocusedProgram {
public:
    explicit FocusedProgram(Display* display);

    // Waits until the focused program has handled everything sent before. A focused window
    // that takes no pings (a window manager's frame, a nested compositor), or a program that
    // does not answer within two seconds, gets the time a program needs for a key instead.
    void waitUntilHandled();
    // The same without the fallback: whether the focused program answered.
    bool handled();

private:
    Window pingable() const;
    bool ping(Window window);

    Display* m_display;
    Atom m_protocols;
    Atom m_ping;
    long m_serial = 0;
};

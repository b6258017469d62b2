/*
 * Finds out whether the program holding the keyboard focus has caught up with its input, by
 * sending it pings and waiting for them to come back. pingable climbs from the focused window to
 * one that takes pings, ping sends one numbered request and reads events until its answer or a
 * time limit, and handled does this twice on the same window. waitUntilHandled falls back to a
 * fixed sleep when that fails. The constructor must select structure events on the root window
 * first, because the answers arrive there.
 */
#include "focused_program.h"

#include <chrono>
#include <thread>

#include <X11/Xutil.h>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto answerLimit = std::chrono::seconds(2);
// What a program gets for a key where it cannot be asked.
constexpr auto timeForAKey = std::chrono::milliseconds(40);

bool takesPings(Display* display, Window window, Atom ping)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == ping;
    }
    XFree(protocols);
    return found;
}

}  // namespace

Window parentOf(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    XFree(children);
    return parent;
}

FocusedProgram::FocusedProgram(Display* display)
    : m_display(display),
      m_protocols(XInternAtom(display, "WM_PROTOCOLS", False)),
      m_ping(XInternAtom(display, "_NET_WM_PING", False))
{
    // Answers to pings go to the root window for whoever watches its structure.
    XSelectInput(display, XDefaultRootWindow(display), StructureNotifyMask);
}

// The focused window, or the top-level window holding it, if it takes pings; else 0.
Window FocusedProgram::pingable() const
{
    Window window = 0;
    int revert = 0;
    XGetInputFocus(m_display, &window, &revert);
    const Window rootWindow = XDefaultRootWindow(m_display);
    // None and PointerRoot are focus settings, not windows, so neither can be asked. The root ends
    // the climb, and so does parentOf's 0, which equals None, when a window is gone.
    while (window != None && window != PointerRoot && window != rootWindow) {
        if (takesPings(m_display, window, m_ping)) {
            return window;
        }
        window = parentOf(m_display, window);
    }
    return 0;
}

bool FocusedProgram::ping(Window window)
{
    // A fresh number for each ping keeps a late answer to one that timed out from passing as the
    // answer to this one.
    const long serial = ++m_serial;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = m_protocols;
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(m_ping);
    request.xclient.data.l[1] = serial;
    request.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(m_display, window, False, NoEventMask, &request);
    XFlush(m_display);
    const auto deadline = Clock::now() + answerLimit;
    for (;;) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == m_protocols &&
                event.xclient.data.l[0] == static_cast<long>(m_ping) &&
                event.xclient.data.l[1] == serial) {
                return true;
            }
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd readable{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left));
    }
}

bool FocusedProgram::handled()
{
    const Window window = pingable();
    // The second ping goes out only after the first is answered, so an unresponsive program costs
    // one limit of 2 s, not two.
    return window != 0 && ping(window) && ping(window);
}

void FocusedProgram::waitUntilHandled()
{
    if (!handled()) {
        std::this_thread::sleep_for(timeForAKey);
    }
}

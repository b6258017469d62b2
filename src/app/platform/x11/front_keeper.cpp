/*
 * Takes the activation and the full-screen state back for one X11 window by polling. keep() names
 * the window and starts a timer; each tick runs check(), which counts ticks spent away and then
 * sends the window manager client messages; leave() clears the window and stops the timer. The
 * messages are only requests: nothing waits for a reply, and a refusal simply shows up as another
 * tick away.
 */
#include "app/platform/x11/front_keeper.h"

#include <QGuiApplication>

// X11 headers come last: their macros (None, Bool, Status, KeyPress ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int checkPeriodMs = 500;
// Two checks away, about a second: long enough that a window manager's own short activations
// (a focus passing through a panel on a click) settle without a fight.
constexpr int checksAwayBeforeAsking = 2;
// EWMH source indication: a pager or taskbar asks, on the user's behalf.
constexpr long sourcePager = 2;
// The action field of a _NET_WM_STATE message: 1 adds the state, where 0 would remove it and 2
// toggle it.
constexpr long addState = 1;

}  // namespace

FrontKeeper::FrontKeeper(_XDisplay* display) : m_display(display)
{
    m_timer.setInterval(checkPeriodMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { check(); });
}

void FrontKeeper::keep(unsigned long window)
{
    // A refused call changes nothing, so a window kept earlier stays kept; only leave() ends that.
    if (m_display == nullptr || window == 0) {
        return;
    }
    m_window = window;
    m_checksAway = 0;
    m_timer.start();
}

void FrontKeeper::leave()
{
    m_window = 0;
    m_timer.stop();
}

void FrontKeeper::check()
{
    if (m_window == 0) {
        return;
    }
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        m_checksAway = 0;
        return;
    }
    // With the limit at 2, the first tick away makes the count 1 and returns; the second makes it
    // 2, resets it to 0 and asks. The count restarts there, so requests repeat on every second
    // tick, not on every one.
    if (++m_checksAway < checksAwayBeforeAsking) {
        return;
    }
    m_checksAway = 0;
    if (!isFullScreen()) {
        requestFullScreen();
    }
    requestActivation();
}

void FrontKeeper::requestActivation() const
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = m_window;
    request.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = sourcePager;
    request.xclient.data.l[1] = CurrentTime;
    // Sent to the root window with the substructure masks, because that is where a window manager
    // listens for such requests.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(m_display);
}

void FrontKeeper::requestFullScreen() const
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = m_window;
    request.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = addState;
    request.xclient.data.l[1] =
        static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False));
    // This message carries its source in l[3], while _NET_ACTIVE_WINDOW carries it in l[0].
    request.xclient.data.l[3] = sourcePager;
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(m_display);
}

bool FrontKeeper::isFullScreen() const
{
    const Atom fullScreen = XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 atoms and leaves the property in place; a window without the property
    // yields no items, hence false.
    const int status =
        XGetWindowProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_STATE", False), 0,
                           64, False, XA_ATOM, &type, &format, &count, &remaining, &data);
    bool found = false;
    if (status == Success && data != nullptr && format == 32) {
        // Xlib hands out format 32 items as C longs, even where a long has 64 bits, so they can be
        // read as Atoms.
        const auto* states = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) {
            found = states[i] == fullScreen;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

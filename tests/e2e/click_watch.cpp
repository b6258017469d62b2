/*
 * Waits on the X connection until pointer buttons have been still for long enough.
 * selectRawPresses asks the server for raw press events on the root window; waitForClicksToStop
 * then loops: it drains the queued events, restarts the quiet time at each press, checks both time
 * limits and sleeps in poll until the nearer one is due.
 */
#include "click_watch.h"

#include <algorithm>
#include <cstdio>

#include <X11/extensions/XInput2.h>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

bool selectRawPresses(Display* display, int& opcode)
{
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error) == False) {
        return false;
    }
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) {
        return false;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, XDefaultRootWindow(display), &mask, 1);
    XSync(display, False);
    return true;
}

}  // namespace

bool waitForClicksToStop(Display* display, std::chrono::milliseconds quiet,
                         std::chrono::milliseconds limit)
{
    int opcode = 0;
    if (!selectRawPresses(display, opcode)) {
        std::fputs("the X server has no XInput 2\n", stderr);
        return false;
    }
    const auto deadline = Clock::now() + limit;
    auto lastPress = Clock::now();
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.xcookie.type == GenericEvent && event.xcookie.extension == opcode &&
                event.xcookie.evtype == XI_RawButtonPress) {
                lastPress = Clock::now();
            }
        }
        const auto now = Clock::now();
        // Quiet is tested before the deadline, so when both have come the wait still counts as a
        // success.
        if (now - lastPress >= quiet) {
            return true;
        }
        if (now >= deadline) {
            return false;
        }
        // Sleeps to whichever comes first: with a quiet time of 300 ms, a limit of 5000 ms and a
        // press at 4900 ms, the wake time is 5000, not 5200.
        const auto wake = std::min(lastPress + quiet, deadline);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left));
    }
}

// One keystroke's way from the keyboard to the screen: presses the physical key that types a
// character in a layout (through XTEST, as a pupil's keyboard would) and reports the time
// until the pixels of a rectangle of the program's window change. The window is watched
// through the X DAMAGE extension, and only the rectangle is read, so the watching costs the X
// server little. Prints the milliseconds, or "none" when nothing changed within two seconds.
//
// usage: tapotop_key_pixel WINDOW X,Y,WIDTH,HEIGHT us|ru CHARACTER   (rectangle in screen
// pixels, on the display in $DISPLAY)
#include "input/physical_keys.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned shiftKeycode = 50;  // left Shift
constexpr auto longest = std::chrono::seconds(2);

int usage()
{
    std::fputs("usage: tapotop_key_pixel WINDOW X,Y,WIDTH,HEIGHT us|ru CHARACTER\n", stderr);
    return 2;
}

struct Key {
    unsigned keycode = 0;
    bool shift = false;
};

// The physical key that types the character in the layout, whatever group is active.
bool keyFor(char16_t character, bool russian, Key& key)
{
    for (const PhysicalKey& physical : physicalKeys()) {
        const char16_t plain = russian ? physical.ru : physical.us;
        const char16_t shifted = russian ? physical.ruShift : physical.usShift;
        if (character == plain || character == shifted) {
            key = {static_cast<unsigned>(physical.xKeycode), character != plain};
            return true;
        }
    }
    return false;
}

std::vector<char> pixels(Display* display, Window window, int x, int y, int width, int height)
{
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<char> bytes(
        image->data, image->data + static_cast<ptrdiff_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (argc != 5 || std::sscanf(argv[2], "%d,%d,%d,%d", &x, &y, &width, &height) != 4 ||
        width <= 0 || height <= 0) {
        return usage();
    }
    const std::string layout = argv[3];
    const QString text = QString::fromUtf8(argv[4]);
    Key key;
    if ((layout != "us" && layout != "ru") || text.size() != 1 ||
        !keyFor(text.front().unicode(), layout == "ru", key)) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cannot open the display\n", stderr);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    XTranslateCoordinates(display, DefaultRootWindow(display), window, x, y, &windowX, &windowY,
                          &child);
    int damageEvent = 0;
    int damageError = 0;
    if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0) {
        std::fputs("the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    const std::vector<char> before = pixels(display, window, windowX, windowY, width, height);

    const Clock::time_point start = Clock::now();
    if (key.shift) {
        XTestFakeKeyEvent(display, shiftKeycode, True, CurrentTime);
    }
    XTestFakeKeyEvent(display, key.keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, key.keycode, False, CurrentTime);
    if (key.shift) {
        XTestFakeKeyEvent(display, shiftKeycode, False, CurrentTime);
    }
    XFlush(display);

    double changedAfter = -1;
    while (changedAfter < 0 && Clock::now() - start < longest) {
        bool drawn = false;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                XDamageSubtract(display, damage, None, None);
                drawn = true;
            }
        }
        if (drawn && pixels(display, window, windowX, windowY, width, height) != before) {
            changedAfter = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, 5);
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    if (changedAfter < 0) {
        std::puts("none");
    } else {
        std::printf("%.2f\n", changedAfter);
    }
    return 0;
}

// The end-to-end tests' hands on the X server: presses physical keys by X key code through
// XTEST (xdotool picks its own keys and groups, so it cannot press a physical key in the group
// that happens to be active), reads and sets the XKB group, clicks at a pixel and gives a
// program's window the input focus. Usage: see usage() below.
#include "input/physical_keys.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// After Qt: Xlib defines names Qt uses.
#include "click_watch.h"
#include "focused_program.h"

namespace {

// The key codes XTEST presses are positions on the keyboard, so the same code types different
// letters as the active group changes. The four modifiers here are keys too: pressKey() holds them
// down around the key it types.
constexpr unsigned shiftKeycode = 50;   // left Shift
constexpr unsigned altGrKeycode = 108;  // right Alt: the third level with lv3:ralt_switch
constexpr unsigned altKeycode = 64;     // left Alt
constexpr unsigned ctrlKeycode = 37;    // left Control
// groupOf() tells the layouts apart by this key: it looks up which group gives the key a wanted
// letter.
constexpr unsigned keyOfA = 38;         // "a" in the us group, "ф" in the ru group

// Goes to stderr, so that a test reading a command's stdout never takes the help for a result. The
// returned 2 becomes the exit status for a wrong call, while 1 stands for a command that was
// understood and failed.
int usage()
{
    std::fputs(
        "usage: tapotop_xtool COMMAND ...   (on the display in $DISPLAY)\n"
        "  press CODE[+shift][+altgr][+ctrl]... press and release X key codes, e.g. press 38 "
        "38+shift 36;\n"
        "                              +altgr holds the right Alt key (108) with the key,\n"
        "                              +alt the left one (64), +ctrl the left Control (37)\n"
        "  type us|ru TEXT             press the physical keys that type TEXT in that layout\n"
        "                              (whatever group is active)\n"
        "  group                       print the active group: us, ru or its number\n"
        "  set-group us|ru             lock that group\n"
        "  hold-group us|ru            lock that group and put it back after every change,\n"
        "                              as a desktop that owns the input language does; prints\n"
        "                              \"holding\" once ready and runs until it is ended\n"
        "  click X Y                   move the pointer to a pixel and click the left button\n"
        "  move X Y                    move the pointer to a pixel without clicking\n"
        "  pointer                     print the pointer's position: X Y\n"
        "  focus CLASS [SECONDS]       wait for a mapped top-level window of that WM_CLASS,\n"
        "                              raise it and give it the input focus; print its id\n"
        "  find CLASS                  print every mapped window of that WM_CLASS, at any\n"
        "                              depth (a window manager frames its clients): ID X Y W H\n"
        "  colour X Y                  print the colour of a screen pixel: R G B\n"
        "  down CODE | up CODE         press, or release, one X key code and leave it so\n"
        "  handled                     wait until the program with the keyboard focus has\n"
        "                              handled every key pressed so far (it answers the\n"
        "                              window manager's ping after them); fail if it cannot\n"
        "                              be asked or does not answer\n"
        "  clicks-quiet MS SECONDS     wait until no pointer button has been pressed on the\n"
        "                              server for MS milliseconds; fail after SECONDS\n"
        "  repeat-rate DELAY INTERVAL  how soon and how often a held key repeats, in ms\n"
        "  keysyms                     print every key code with its keysyms (hex) in the\n"
        "                              first two groups, plain and shifted: CODE G1 G1S G2 G2S\n"
        "  covering ID                 print every window stacked above the top-level window\n"
        "                              holding window ID that shows on the screen:\n"
        "                              ID X Y W H CLASS (nothing: ID is in front)\n"
        "  close ID                    ask the top-level window ID to close, as a window\n"
        "                              manager's close button does (WM_DELETE_WINDOW)\n",
        stderr);
    return 2;
}

void sleepFor(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

// Presses one key with its modifiers and returns only after the focused program has had its turn
// at it. For shift and key 38 the server sees 50 down, 38 down, 38 up, 50 up.
void pressKey(Display* display, FocusedProgram& program, unsigned keycode, bool shift,
              bool altGr = false, bool alt = false, bool ctrl = false)
{
    // Remembers the modifiers in the order they went down, so that the loop below can let them go
    // in reverse. Each one pressed here has to be released, since a key left down in the server
    // would alter the keys that follow.
    std::vector<unsigned> held;
    for (const auto& [wanted, modifier] :
         {std::pair{shift, shiftKeycode}, std::pair{altGr, altGrKeycode},
          std::pair{alt, altKeycode}, std::pair{ctrl, ctrlKeycode}}) {
        if (wanted) {
            held.push_back(modifier);
            XTestFakeKeyEvent(display, modifier, True, CurrentTime);
        }
    }
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier) {
        XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
    }
    // The server must have processed the key events before the program is asked about them.
    // Otherwise the question could overtake keys still waiting in this client's output buffer.
    XSync(display, False);
    // The program may switch the group in answer to a key: the next key waits until it has.
    program.waitUntilHandled();
}

// Sends one half of a key press. The two halves come from separate runs of the tool, "down 38" and
// later "up 38", so the caller has to pair them. Unlike pressKey() it does not wait for the
// program; the "handled" command does that.
int commandKeyHalf(Display* display, const char* code, bool down)
{
    const int keycode = std::atoi(code);
    // X key codes run from 8 to 255. atoi() gives 0 for a word that does not start with a number,
    // so such words are refused here as well.
    if (keycode < 8 || keycode > 255) {
        std::fprintf(stderr, "not an X key code: %s\n", code);
        return 2;
    }
    XTestFakeKeyEvent(display, static_cast<unsigned>(keycode), down ? True : False, CurrentTime);
    XSync(display, False);
    return 0;
}

// Zero and negative values are turned away before the casts, which would make huge unsigned
// numbers of them. The rate belongs to the server's core keyboard and so holds for every client,
// also after this tool has ended.
int commandRepeatRate(Display* display, int delayMs, int intervalMs)
{
    if (delayMs <= 0 || intervalMs <= 0 ||
        XkbSetAutoRepeatRate(display, XkbUseCoreKbd, static_cast<unsigned>(delayMs),
                             static_cast<unsigned>(intervalMs)) == False) {
        std::fputs("cannot set the auto-repeat rate\n", stderr);
        return 1;
    }
    XSync(display, False);
    return 0;
}

// The server's own key map, read independently of the program's key table.
int commandKeysyms(Display* display)
{
    // The counter is an int because KeyCode has only eight bits: counting in it, 255 would wrap to
    // 0 and the loop would never end. With us as the first group and ru as the second, key 38
    // gives the row "38 61 41 6c6 6e6". A position without a keysym prints as 0, so each row keeps
    // its five columns.
    for (int code = 8; code <= 255; ++code) {
        const auto keycode = static_cast<KeyCode>(code);
        std::printf("%d", code);
        for (const unsigned group : {0U, 1U}) {
            for (const unsigned level : {0U, 1U}) {
                std::printf(" %lx", XkbKeycodeToKeysym(display, keycode, group, level));
            }
        }
        std::printf("\n");
    }
    return 0;
}

// Finds the index of the group in which the "a" key, unshifted, gives `onKeyOfA`, or -1 if there
// is none. Looking at the key map instead of fixed numbers makes the answer independent of the
// order of the layouts: with "ru,us" the Russian group is 0, with "us,ru" it is 1.
int groupOf(Display* display, KeySym onKeyOfA)
{
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    if (keyboard == nullptr) {
        return -1;
    }
    int found = -1;
    for (int group = 0; group < XkbKeyNumGroups(keyboard, keyOfA) && found < 0; ++group) {
        if (XkbKeySymEntry(keyboard, keyOfA, 0, group) == onKeyOfA) {
            found = group;
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

// The effective group, the one that decides what the next key types, counted from 0; -1 when the
// server does not give its state.
int activeGroup(Display* display)
{
    XkbStateRec state;
    return XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : -1;
}

// Presses the words one after another and stops at the first bad one. The keys before it have
// already been pressed: "press 38 300" types key 38 and then returns 2.
int commandPress(Display* display, int argc, char** argv)
{
    FocusedProgram program(display);
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        const bool shift = word.find("+shift") != std::string::npos;
        const bool altGr = word.find("+altgr") != std::string::npos;
        // "+altgr" contains "+alt", so the plain search finds both. For "38+altgr" only the right
        // Alt key may be held, hence the second condition.
        const bool alt = word.find("+alt") != std::string::npos && !altGr;
        const bool ctrl = word.find("+ctrl") != std::string::npos;
        // atoi() stops at the first character that is no digit, so "38+shift" gives 38.
        const int code = std::atoi(word.c_str());
        if (code < 8 || code > 255) {
            std::fprintf(stderr, "not an X key code: %s\n", argv[i]);
            return 2;
        }
        pressKey(display, program, static_cast<unsigned>(code), shift, altGr, alt, ctrl);
    }
    return 0;
}

// Looks each character up in the program's table of physical keys and presses the key found,
// without touching the active group. What appears in the program therefore depends on the group:
// "type ru ф" presses key 38, which gives "a" while us is active.
int commandType(Display* display, const std::string& layout, const char* text)
{
    const bool russian = layout == "ru";
    if (!russian && layout != "us") {
        return usage();
    }
    FocusedProgram program(display);
    for (const QChar ch : QString::fromUtf8(text)) {
        bool pressed = false;
        for (const PhysicalKey& key : physicalKeys()) {
            const char16_t plain = russian ? key.ru : key.us;
            const char16_t shifted = russian ? key.ruShift : key.usShift;
            if (ch.unicode() == plain || ch.unicode() == shifted) {
                // Shift is held only if the character is not the key's plain one. A key whose
                // plain and shifted characters are the same is thus pressed without Shift.
                pressKey(display, program, static_cast<unsigned>(key.xKeycode),
                         ch.unicode() != plain);
                pressed = true;
                break;
            }
        }
        if (!pressed) {
            std::fprintf(stderr, "no key types U+%04X in the %s layout\n", ch.unicode(),
                         layout.c_str());
            // Ends at the first character the layout has no key for; those before it have been
            // typed by then.
            return 1;
        }
    }
    return 0;
}

int commandGroup(Display* display)
{
    const int group = activeGroup(display);
    // Both lookups use -1 for failure, so without the check on `group` an unknown state would
    // equal a missing layout and be printed as "us".
    if (group >= 0 && group == groupOf(display, XK_a)) {
        std::puts("us");
    } else if (group >= 0 && group == groupOf(display, XK_Cyrillic_ef)) {
        std::puts("ru");
    } else {
        std::printf("%d\n", group);
    }
    return 0;
}

int commandSetGroup(Display* display, const std::string& layout)
{
    // An unknown layout name also ends up as -1 and gets the same message as a layout the display
    // does not have.
    const int group = layout == "ru"   ? groupOf(display, XK_Cyrillic_ef)
                      : layout == "us" ? groupOf(display, XK_a)
                                       : -1;
    if (group < 0) {
        std::fprintf(stderr, "no %s group on this display\n", layout.c_str());
        return 1;
    }
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group));
    XSync(display, False);
    return 0;
}

// Runs until the process is ended from outside; it returns only if the setup fails. The first call
// to commandSetGroup() also checks the layout name, so a wrong one ends the command before
// "holding" is printed.
int commandHoldGroup(Display* display, const std::string& layout)
{
    if (commandSetGroup(display, layout) != 0) {
        return 1;
    }
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // `eventBase` is needed from this call: the XKB events share that one event number, and only
    // the xkb_type inside tells them apart.
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) {
        std::fputs("the X server has no XKB extension\n", stderr);
        return 1;
    }
    // Asks only for changes of the locked group, so ordinary typing and modifier changes do not
    // wake the loop.
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupLockMask,
                          XkbGroupLockMask);
    // The selection has to be in force at the server before "holding" is announced. A test may
    // change the group as soon as it reads that word, and the change would otherwise go unnoticed.
    XSync(display, False);
    std::puts("holding");
    // stdout is buffered in blocks when it leads to a pipe, and this process does not end by
    // itself, so without the flush the waiting test would not see the word.
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        const auto* xkb = reinterpret_cast<const XkbEvent*>(&event);
        if (event.type == eventBase && xkb->any.xkb_type == XkbStateNotify) {
            // Put back at once, as the group's owner does, whoever changed it.
            commandSetGroup(display, layout);
        }
    }
}

int commandClick(Display* display, int x, int y)
{
    // Screen -1 means the screen the pointer is on. The motion goes first because a button event
    // lands wherever the pointer is at that moment.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return 0;
}

int commandMove(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    return 0;
}

int commandPointer(Display* display)
{
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    if (XQueryPointer(display, XDefaultRootWindow(display), &root, &child, &x, &y, &windowX,
                      &windowY, &mask) == 0) {
        std::fputs("the pointer is on another screen\n", stderr);
        return 1;
    }
    std::printf("%d %d\n", x, y);
    return 0;
}

// A window carries an instance name and a class name, and either may match, in exact spelling. A
// window without the property matches nothing.
bool hasClass(Display* display, Window window, const std::string& wanted)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        return false;
    }
    const bool matches = (hint.res_name != nullptr && wanted == hint.res_name) ||
                         (hint.res_class != nullptr && wanted == hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return matches;
}

// Every viewable window of that WM_CLASS under `window`, top-level or framed by a window
// manager, in stacking order from the bottom.
void collectMappedOfClass(Display* display, Window window, const std::string& wanted,
                          std::vector<Window>& found)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            // An unmapped window is left out together with all it holds, since nothing inside it
            // can be viewable. A window that has vanished since the tree was read takes the same
            // way out.
            continue;
        }
        if (hasClass(display, children[i], wanted)) {
            // The search does not go into a window that matches, so matching windows nested in it
            // are not listed separately.
            found.push_back(children[i]);
        } else {
            collectMappedOfClass(display, children[i], wanted, found);
        }
    }
    XFree(children);
}

// Of several matches this takes the first one found, which comes from the lowest place in the
// stack; 0 means none.
Window mappedWindowOfClass(Display* display, const std::string& wanted)
{
    std::vector<Window> found;
    collectMappedOfClass(display, XDefaultRootWindow(display), wanted, found);
    return found.empty() ? 0 : found.front();
}

// The window manager's menus and tooltips come and go while a command walks the window tree: a
// window that vanished between two requests is passed over; any other X error ends the tool.
int passOverVanishedWindows(Display* display, XErrorEvent* error)
{
    // Returning lets the failed request come back to its caller with a zero status, which the tree
    // walks check for. XGetWindowAttributes() also asks for the geometry, and a vanished window
    // can answer that with BadDrawable instead of BadWindow.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        return 0;
    }
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s\n", text);
    std::exit(1);
}

int commandFind(Display* display, const std::string& wanted)
{
    std::vector<Window> found;
    collectMappedOfClass(display, XDefaultRootWindow(display), wanted, found);
    for (const Window window : found) {
        XWindowAttributes attributes;
        Window child = 0;
        int x = 0;
        int y = 0;
        // A framed window's own x and y count from its frame, so the corner is translated to root
        // coordinates. A borderless client at 4, 24 in a frame whose inside starts at 100, 50 is
        // printed at 104, 74.
        if (XGetWindowAttributes(display, window, &attributes) == 0 ||
            XTranslateCoordinates(display, window, XDefaultRootWindow(display), 0, 0, &x, &y,
                                  &child) == 0) {
            continue;
        }
        std::printf("0x%lx %d %d %d %d\n", window, x, y, attributes.width, attributes.height);
    }
    return 0;
}

int commandColour(Display* display, int x, int y)
{
    // Reads from the root window, so the colour is what the screen shows there, whichever window
    // it belongs to. For a pixel outside the screen the server reports BadMatch, and the error
    // handler ends the tool with status 1.
    XImage* image = XGetImage(display, XDefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "cannot read the pixel at %d, %d\n", x, y);
        return 1;
    }
    // The pixel holds red, green and blue in one byte each from the top down: 0xff8000 prints as
    // "255 128 0".
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // A 24-bit TrueColor screen, as the tests' X server has.
    std::printf("%lu %lu %lu\n", (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
    return 0;
}

// The window's class, or that of the first window inside it that has one (a frame's client).
std::string classInside(Display* display, Window window)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) != 0) {
        std::string name = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return name;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::string found;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        // Goes depth first and stops at the first name that is not empty. The result stays empty
        // if no window inside has a class.
        for (unsigned i = 0; i < count && found.empty(); ++i) {
            found = classInside(display, children[i]);
        }
        XFree(children);
    }
    return found;
}

// The child of the root window that holds `window`: the window itself or its manager's frame.
Window topLevelOf(Display* display, Window window)
{
    const Window rootWindow = XDefaultRootWindow(display);
    // Climbs one parent at a time. For a client inside a frame, the first step moves to the frame,
    // whose parent is the root, and the frame is returned.
    for (;;) {
        const Window parent = parentOf(display, window);
        if (parent == 0) {
            return 0;  // gone, or the root itself, which no top-level window holds
        }
        if (parent == rootWindow) {
            return window;
        }
        window = parent;
    }
}

// Only sends the request: 0 does not mean that the window has closed, and the program may still
// ask the user or refuse.
int commandClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is where a WM_PROTOCOLS message belongs.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

// Compares top-level windows, since only the root's children share one stacking order. A window
// above counts whether or not it overlaps the given one.
int commandCovering(Display* display, Window window)
{
    const Window topLevel = topLevelOf(display, window);
    if (topLevel == 0) {
        std::fputs("no such window\n", stderr);
        return 1;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 1;
    }
    const int screenWidth = XDisplayWidth(display, XDefaultScreen(display));
    const int screenHeight = XDisplayHeight(display, XDefaultScreen(display));
    bool above = false;  // the children come from the bottom of the stack up
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == topLevel) {
            above = true;
            continue;
        }
        XWindowAttributes a;
        // InputOnly windows can lie on top but draw nothing, so they hide nothing and are left
        // out.
        if (!above || XGetWindowAttributes(display, children[i], &a) == 0 ||
            a.map_state != IsViewable || a.c_class == InputOnly) {
            continue;
        }
        // x and y are the outer corner and width and height leave out the border, so it is added
        // on both sides. A borderless window 200 wide at x = -200 ends at 0 and counts as off the
        // screen; at x = -199 one column shows and it counts.
        const bool onScreen = a.x < screenWidth && a.y < screenHeight &&
                              a.x + a.width + 2 * a.border_width > 0 &&
                              a.y + a.height + 2 * a.border_width > 0;
        if (onScreen) {
            std::printf("0x%lx %d %d %d %d %s\n", children[i], a.x, a.y, a.width, a.height,
                        classInside(display, children[i]).c_str());
        }
    }
    XFree(children);
    return 0;
}

// Looks for the window every 100 ms until it is there or the time is up. The deadline is checked
// only after a failed search, so even with 0 seconds there is one try.
int commandFocus(Display* display, const std::string& wanted, double seconds)
{
    // The steady clock keeps the wait right if the system time is changed meanwhile. Fractions
    // count to the millisecond: 0.5 gives 500 ms.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    Window window = 0;
    while ((window = mappedWindowOfClass(display, wanted)) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "no mapped window of class %s\n", wanted.c_str());
            return 1;
        }
        sleepFor(std::chrono::milliseconds(100));
    }
    // There is no window manager to do this: raise the window and hand it the keyboard.
    XRaiseWindow(display, window);
    // The server refuses the focus to a window that is not viewable; the search above returns
    // viewable ones only.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    return 0;
}

// Picks the command by its name and number of arguments. `argc` includes the program and the
// command, so 3 means one operand. A known command with the wrong number of operands matches no
// branch and falls through to the usage text. main() has made sure that argv[1] exists.
int run(Display* display, int argc, char** argv)
{
    const std::string command = argv[1];
    if (command == "press" && argc >= 3) {
        return commandPress(display, argc - 2, argv + 2);
    }
    if (command == "type" && argc == 4) {
        return commandType(display, argv[2], argv[3]);
    }
    if (command == "group" && argc == 2) {
        return commandGroup(display);
    }
    if (command == "set-group" && argc == 3) {
        return commandSetGroup(display, argv[2]);
    }
    if (command == "click" && argc == 4) {
        return commandClick(display, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (command == "move" && argc == 4) {
        return commandMove(display, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (command == "pointer" && argc == 2) {
        return commandPointer(display);
    }
    if (command == "find" && argc == 3) {
        return commandFind(display, argv[2]);
    }
    if (command == "colour" && argc == 4) {
        return commandColour(display, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if ((command == "down" || command == "up") && argc == 3) {
        return commandKeyHalf(display, argv[2], command == "down");
    }
    if (command == "repeat-rate" && argc == 4) {
        return commandRepeatRate(display, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (command == "handled" && argc == 2) {
        // Uses the strict question, without the fallback wait of waitUntilHandled(), so that a
        // test learns when the program could not be asked.
        if (!FocusedProgram(display).handled()) {
            std::fputs("the focused window takes no ping or did not answer it\n", stderr);
            return 1;
        }
        return 0;
    }
    if (command == "clicks-quiet" && argc == 4) {
        const auto seconds =
            std::chrono::milliseconds(static_cast<long>(std::atof(argv[3]) * 1000));
        if (!waitForClicksToStop(display, std::chrono::milliseconds(std::atoi(argv[2])), seconds)) {
            std::fprintf(stderr, "clicks went on for %s s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "keysyms" && argc == 2) {
        return commandKeysyms(display);
    }
    if (command == "hold-group" && argc == 3) {
        return commandHoldGroup(display, argv[2]);
    }
    if (command == "covering" && argc == 3) {
        // Base 16 accepts the "0x" prefix, so an ID can be passed on just as "find" or "focus"
        // printed it.
        return commandCovering(display, std::strtoul(argv[2], nullptr, 16));
    }
    if (command == "close" && argc == 3) {
        return commandClose(display, std::strtoul(argv[2], nullptr, 16));
    }
    if (command == "focus" && (argc == 3 || argc == 4)) {
        return commandFocus(display, argv[2], argc == 4 ? std::atof(argv[3]) : 10.0);
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cannot open the X display in $DISPLAY\n", stderr);
        return 1;
    }
    // Has to be in place before the commands walk the window tree: Xlib's default handler ends the
    // process at the first error, even for a tooltip that has just vanished.
    XSetErrorHandler(passOverVanishedWindows);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Checked once for all commands, so even those that press nothing need the extension.
    if (XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) == 0) {
        std::fputs("the X server has no XTEST extension\n", stderr);
        XCloseDisplay(display);
        return 1;
    }
    const int status = run(display, argc, argv);
    XCloseDisplay(display);
    return status;
}

#include "app/platform/x11/x11_platform.h"

#include <QGuiApplication>

// X11 headers come last: their macros (None, Bool, Status, KeyPress ...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Qt's own connection to the X server; null under offscreen, Wayland or before the
// application exists, and then every call here does nothing.
Display* qtDisplay()
{
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

// The key of "a" and "ф" (X key code 38) tells the layouts apart: the group whose first level
// on that key is the wanted keysym is that layout's group. -1 when no group has it.
int groupWithKeysymOnKey38(Display* display, KeySym wanted)
{
    constexpr unsigned keyOfA = 38;
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    if (keyboard == nullptr) {
        return -1;
    }
    int found = -1;
    const int groups = XkbKeyNumGroups(keyboard, keyOfA);
    for (int group = 0; group < groups && found < 0; ++group) {
        if (XkbKeySymEntry(keyboard, keyOfA, 0, group) == wanted) {
            found = group;
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

int lockedGroup(Display* display)
{
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
        return -1;
    }
    return state.locked_group;
}

void reportHeldKeysAsPressesOnly(Display* display)
{
    // A held key repeats. Unasked, the server sends a release before every repeated press, and
    // Qt, guessing from what is queued, now and then takes one for the key's real release: the
    // menu key would then act while still held. Detectable auto-repeat (a flag of this client
    // alone) leaves one release, when the key really comes up.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    if (supported == False) {
        qWarning(
            "The X server cannot report held keys without releases; a held key may act "
            "as if released.");
    }
}

}  // namespace

bool X11Platform::available()
{
    return qtDisplay() != nullptr;
}

X11Platform::X11Platform(const QString& servicesModule)
    : QtPlatform(servicesModule), m_front(qtDisplay())
{
    if (Display* display = qtDisplay()) {
        m_groupAtStart = lockedGroup(display);
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        m_hasXTest = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
        reportHeldKeysAsPressesOnly(display);
    }
}

X11Platform::~X11Platform()
{
    releaseKeyboard();
    restoreKeyboardGroup();
}

void X11Platform::ActivateKeyboardLayout(uint32_t handle)
{
    Display* display = qtDisplay();
    if (display == nullptr || (handle != russianLayout && handle != englishLayout)) {
        return;
    }
    // Looked up on every switch: the desktop's layouts may have been changed since the start.
    const int group =
        groupWithKeysymOnKey38(display, handle == russianLayout ? XK_Cyrillic_ef : XK_a);
    if (group < 0) {
        return;  // that layout is not installed: the switch changes nothing
    }
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group));
    XFlush(display);
}

void X11Platform::mouse_event(unsigned flags)
{
    Display* display = qtDisplay();
    if (display == nullptr || !m_hasXTest || !pointerReachedClickPoint()) {
        QtPlatform::mouse_event(flags);
        return;
    }
    constexpr unsigned leftButton = 1;
    if (flags & MOUSEEVENTF_LEFTDOWN) {
        XTestFakeButtonEvent(display, leftButton, True, CurrentTime);
    }
    if (flags & MOUSEEVENTF_LEFTUP) {
        XTestFakeButtonEvent(display, leftButton, False, CurrentTime);
    }
    XFlush(display);
}

void X11Platform::endProgram()
{
    leaveFront();
    releaseKeyboard();
    restoreKeyboardGroup();
    QtPlatform::endProgram();
}

void X11Platform::keepOffTaskbar(quintptr window)
{
    Display* display = qtDisplay();
    if (display == nullptr || window == 0) {
        return;
    }
    // Set on the window before it is mapped, where the window manager reads its initial state;
    // the toolkit adds its own states (full screen) to these when it maps the window.
    Atom states[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                     XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(display, static_cast<Window>(window),
                    XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(states), 2);
    XFlush(display);
}

bool X11Platform::holdKeyboard(quintptr window)
{
    Display* display = qtDisplay();
    if (display == nullptr || window == 0) {
        return true;
    }
    // Keys for the trainer's own windows (a message box over it) still go to them.
    const int status = XGrabKeyboard(display, static_cast<Window>(window), True, GrabModeAsync,
                                     GrabModeAsync, CurrentTime);
    m_keyboardHeld = status == GrabSuccess;
    XFlush(display);
    return m_keyboardHeld;
}

void X11Platform::releaseKeyboard()
{
    Display* display = qtDisplay();
    if (display == nullptr || !m_keyboardHeld) {
        return;
    }
    XUngrabKeyboard(display, CurrentTime);
    XFlush(display);
    m_keyboardHeld = false;
}

void X11Platform::restoreKeyboardGroup()
{
    Display* display = qtDisplay();
    if (display == nullptr || m_groupAtStart < 0) {
        return;
    }
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(m_groupAtStart));
    XFlush(display);
}

void X11Platform::keepInFront(quintptr window)
{
    m_front.keep(static_cast<unsigned long>(window));
}

void X11Platform::leaveFront()
{
    m_front.leave();
}

void X11Platform::SetCursorPos(int x, int y)
{
    m_pointerReached.reset();
    QtPlatform::SetCursorPos(x, y);
}

bool X11Platform::pointerReachedClickPoint()
{
    const std::optional<QPoint> wanted = clickPoint();
    if (!wanted || m_pointerReached) {
        return m_pointerReached.value_or(true);
    }
    Display* display = qtDisplay();
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    const bool onScreen = XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y,
                                        &windowX, &windowY, &mask) != 0;
    m_pointerReached = onScreen && QPoint(x, y) == *wanted;
    return *m_pointerReached;
}

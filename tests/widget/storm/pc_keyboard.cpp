#include "pc_keyboard.h"

#include "input/physical_keys.h"
#include "test_platform.h"

#include <qpa/qwindowsysteminterface.h>
#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <array>

namespace {

// Left to right, row by row: the function row, the main block, the editing and arrow keys, the
// keypad.
constexpr std::array<int, 105> allKeys{
    9,   67,  68,  69,  70,  71,  72,  73,  74,  75,  76, 95, 96, 107, 78,  127,  //
    49,  10,  11,  12,  13,  14,  15,  16,  17,  18,  19, 20, 21, 22,             //
    23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33, 34, 35, 51,             //
    66,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47, 48, 36,                 //
    50,  94,  52,  53,  54,  55,  56,  57,  58,  59,  60, 61, 62,                 //
    37,  133, 64,  65,  108, 134, 135, 105,                                       //
    118, 110, 112, 119, 115, 117, 111, 113, 116, 114,                             //
    77,  106, 63,  82,  79,  80,  81,  86,  83,  84,  85, 87, 88, 89,  104, 90,  91,
};

// Keys whose event does not depend on the group: the Qt key, and the text if any.
struct FixedKey {
    int xKeycode;
    int qtKey;
    const char* name;
    char16_t text;
    bool keypad;
};
constexpr std::array<FixedKey, 35> fixedKeys{{
    {9, Qt::Key_Escape, "Escape", 0x1b, false},
    {107, Qt::Key_Print, "Print", 0, false},
    {78, Qt::Key_ScrollLock, "Scroll_Lock", 0, false},
    {127, Qt::Key_Pause, "Pause", 0, false},
    {22, Qt::Key_Backspace, "BackSpace", 0x08, false},
    {36, Qt::Key_Return, "Return", 0x0d, false},
    {66, Qt::Key_CapsLock, "Caps_Lock", 0, false},
    {50, Qt::Key_Shift, "Shift_L", 0, false},
    {62, Qt::Key_Shift, "Shift_R", 0, false},
    {37, Qt::Key_Control, "Control_L", 0, false},
    {105, Qt::Key_Control, "Control_R", 0, false},
    {64, Qt::Key_Alt, "Alt_L", 0, false},
    {108, Qt::Key_Alt, "Alt_R", 0, false},
    {133, Qt::Key_Super_L, "Super_L", 0, false},
    {134, Qt::Key_Super_R, "Super_R", 0, false},
    {135, Qt::Key_Menu, "Menu", 0, false},
    {65, Qt::Key_Space, "space", 0x20, false},
    {118, Qt::Key_Insert, "Insert", 0, false},
    {110, Qt::Key_Home, "Home", 0, false},
    {112, Qt::Key_PageUp, "Prior", 0, false},
    {119, Qt::Key_Delete, "Delete", 0x7f, false},
    {115, Qt::Key_End, "End", 0, false},
    {117, Qt::Key_PageDown, "Next", 0, false},
    {111, Qt::Key_Up, "Up", 0, false},
    {113, Qt::Key_Left, "Left", 0, false},
    {116, Qt::Key_Down, "Down", 0, false},
    {114, Qt::Key_Right, "Right", 0, false},
    {77, Qt::Key_NumLock, "Num_Lock", 0, false},
    {106, Qt::Key_Slash, "KP_Divide", u'/', true},
    {63, Qt::Key_Asterisk, "KP_Multiply", u'*', true},
    {82, Qt::Key_Minus, "KP_Subtract", u'-', true},
    {86, Qt::Key_Plus, "KP_Add", u'+', true},
    {104, Qt::Key_Enter, "KP_Enter", 0x0d, true},
    {95, Qt::Key_F11, "F11", 0, false},
    {96, Qt::Key_F12, "F12", 0, false},
}};

// The keypad keys Num Lock switches between a digit (or the decimal separator) and an editing
// key.
struct KeypadKey {
    int xKeycode;
    int digit;  // -1: the decimal key
    int editingKey;
    const char* name;
};
constexpr std::array<KeypadKey, 11> keypadKeys{{
    {90, 0, Qt::Key_Insert, "KP_0"},
    {87, 1, Qt::Key_End, "KP_1"},
    {88, 2, Qt::Key_Down, "KP_2"},
    {89, 3, Qt::Key_PageDown, "KP_3"},
    {83, 4, Qt::Key_Left, "KP_4"},
    {84, 5, Qt::Key_Clear, "KP_5"},
    {85, 6, Qt::Key_Right, "KP_6"},
    {79, 7, Qt::Key_Home, "KP_7"},
    {80, 8, Qt::Key_Up, "KP_8"},
    {81, 9, Qt::Key_PageUp, "KP_9"},
    {91, -1, Qt::Key_Delete, "KP_Decimal"},
}};

const FixedKey* fixedKey(int xKeycode)
{
    for (const FixedKey& key : fixedKeys) {
        if (key.xKeycode == xKeycode) {
            return &key;
        }
    }
    return nullptr;
}

// F1–F10 have the key codes 67–76.
bool isFunctionKey(int xKeycode)
{
    return xKeycode >= 67 && xKeycode <= 76;
}

const KeypadKey* keypadKey(int xKeycode)
{
    for (const KeypadKey& key : keypadKeys) {
        if (key.xKeycode == xKeycode) {
            return &key;
        }
    }
    return nullptr;
}

// What Ctrl makes of an ASCII character, as the X keyboard library computes it: the letters and
// their neighbours become the control characters 0–31, a few digits the ones above 26.
QString controlText(char16_t ch)
{
    if ((ch >= u'@' && ch < 0x7f) || ch == u' ') {
        const char16_t control = ch & 0x1f;
        return control == 0 ? QString() : QString(QChar(control));
    }
    if (ch >= u'3' && ch <= u'7') {
        return QString(QChar(static_cast<char16_t>(ch - u'3' + 0x1b)));
    }
    if (ch == u'8') {
        return QString(QChar(0x7f));
    }
    if (ch == u'/') {
        return QString(QChar(0x1f));
    }
    if (ch == u'2') {
        return QString();  // NUL types nothing
    }
    return QString(QChar(ch));
}

bool isLetter(char16_t ch)
{
    return QChar(ch).isLetter();
}

}  // namespace

std::span<const int> PcKeyboard::keyCodes()
{
    return allKeys;
}

QString PcKeyboard::keyName(int xKeycode)
{
    if (const KeypadKey* key = keypadKey(xKeycode)) {
        return QString::fromLatin1(key->name);
    }
    if (isFunctionKey(xKeycode)) {
        return QStringLiteral("F%1").arg(xKeycode - 66);
    }
    if (const FixedKey* key = fixedKey(xKeycode)) {
        return QString::fromLatin1(key->name);
    }
    if (const PhysicalKey* key = keyByXKeycode(xKeycode)) {
        return QString::fromLatin1(key->keysym);
    }
    return QStringLiteral("key %1").arg(xKeycode);
}

bool PcKeyboard::anyHeld(std::initializer_list<int> keys) const
{
    for (const int key : keys) {
        if (isHeld(key)) {
            return true;
        }
    }
    return false;
}

Qt::KeyboardModifiers PcKeyboard::heldModifiers() const
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, anyHeld({50, 62}));
    modifiers.setFlag(Qt::ControlModifier, anyHeld({37, 105}));
    modifiers.setFlag(Qt::AltModifier, anyHeld({64, 108}));
    modifiers.setFlag(Qt::MetaModifier, anyHeld({133, 134}));
    return modifiers;
}

PcKeyboard::Typed PcKeyboard::characterKey(int xKeycode, bool shift, bool control) const
{
    const PhysicalKey* key = keyByXKeycode(xKeycode);
    if (key == nullptr) {
        return {};
    }
    if (xKeycode == 23) {  // Shift+Tab is the back tab and types nothing
        return shift ? Typed{Qt::Key_Backtab, {}, false} : Typed{Qt::Key_Tab, QStringLiteral("\t")};
    }
    const bool russian = m_platform.activeLayout == TestPlatform::Layout::Russian;
    const char16_t plain = russian ? key->ru : key->us;
    const char16_t shifted = russian ? key->ruShift : key->usShift;
    // Caps Lock works on letters only, and Shift undoes it.
    const bool upper = isLetter(plain) ? (shift != m_capsLock) : shift;
    const char16_t typed = upper ? shifted : plain;
    // With Ctrl, Qt names the key by its Latin character, so that shortcuts work in any group.
    const char16_t latin = shift ? key->usShift : key->us;
    Typed result;
    result.qtKey = static_cast<int>(QChar(control ? latin : typed).toUpper().unicode());
    result.text = typed == 0 ? QString() : QString(QChar(typed));
    if (control && typed < 0x80) {
        result.text = controlText(typed);
    }
    return result;
}

PcKeyboard::Typed PcKeyboard::typedBy(int xKeycode) const
{
    const bool shift = anyHeld({50, 62});
    if (const KeypadKey* key = keypadKey(xKeycode)) {
        // Shift turns the keypad round, as Num Lock does.
        if (m_numLock == shift) {
            return {key->editingKey, key->digit < 0 ? QString(QChar(0x7f)) : QString(), true};
        }
        if (key->digit < 0) {
            const bool russian = m_platform.activeLayout == TestPlatform::Layout::Russian;
            return russian ? Typed{Qt::Key_Comma, QStringLiteral(","), true}
                           : Typed{Qt::Key_Period, QStringLiteral("."), true};
        }
        return {Qt::Key_0 + key->digit, QString::number(key->digit), true};
    }
    if (isFunctionKey(xKeycode)) {
        return {Qt::Key_F1 + (xKeycode - 67), {}, false};
    }
    if (const FixedKey* key = fixedKey(xKeycode)) {
        return {key->qtKey, key->text == 0 ? QString() : QString(QChar(key->text)), key->keypad};
    }
    return characterKey(xKeycode, shift, anyHeld({37, 105}));
}

void PcKeyboard::deliver(bool press, int xKeycode, bool autoRepeat)
{
    const Typed typed = typedBy(xKeycode);
    Qt::KeyboardModifiers modifiers = heldModifiers();
    modifiers.setFlag(Qt::KeypadModifier, typed.keypad);
    // The X state word: Shift 0x1, Lock 0x2, Control 0x4, Mod1 (Alt) 0x8, Mod2 (Num Lock) 0x10,
    // Mod4 (Super) 0x40, and the group in bits 13–14.
    quint32 state = 0;
    state |= modifiers.testFlag(Qt::ShiftModifier) ? 0x1 : 0;
    state |= m_capsLock ? 0x2 : 0;
    state |= modifiers.testFlag(Qt::ControlModifier) ? 0x4 : 0;
    state |= modifiers.testFlag(Qt::AltModifier) ? 0x8 : 0;
    state |= m_numLock ? 0x10 : 0;
    state |= modifiers.testFlag(Qt::MetaModifier) ? 0x40 : 0;
    state |= m_platform.activeLayout == TestPlatform::Layout::Russian ? 0x2000 : 0;
    // The X server sends the key to the window that has the input focus; with none, to nobody.
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) {
        return;
    }
    // The X11 plugin asks for the keyboard's context menu at the pointer before it hands on the
    // press of the menu key.
    if (press && typed.qtKey == Qt::Key_Menu) {
        const QPoint globalPos = QCursor::pos();
        QWindowSystemInterface::handleContextMenuEvent(
            window, false, window->mapFromGlobal(globalPos), globalPos, modifiers);
    }
    QWindowSystemInterface::handleExtendedKeyEvent(
        window, press ? QEvent::KeyPress : QEvent::KeyRelease, typed.qtKey, modifiers,
        static_cast<quint32>(xKeycode), 0, state, typed.text, autoRepeat);
}

void PcKeyboard::press(int xKeycode)
{
    // The event carries the state from before the key went down.
    deliver(true, xKeycode, false);
    m_held.insert(xKeycode);
    if (xKeycode == 66) {
        m_capsLock = !m_capsLock;
    } else if (xKeycode == 77) {
        m_numLock = !m_numLock;
    }
}

void PcKeyboard::repeat(int xKeycode)
{
    deliver(true, xKeycode, true);
}

void PcKeyboard::release(int xKeycode)
{
    deliver(false, xKeycode, false);
    m_held.erase(xKeycode);
}

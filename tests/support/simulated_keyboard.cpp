/*
 * Turns X key codes into the press and release events Qt would deliver, using the table of
 * physical keys and the layout the platform holds active. Most entry points build a KeyEvent
 * through eventFor; Control chords and keypad digits build their own. All of them end in send,
 * which adds the X state bits and delivers synchronously. The Caps Lock flag lasts between calls,
 * so it affects later keys until pressCapsLock flips it again.
 */
#include "simulated_keyboard.h"

#include "input/physical_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

// Keys that type nothing, with the Qt key they report.
constexpr std::array<std::pair<int, int>, 18> silentKeys{{
    {66, Qt::Key_CapsLock},
    {133, Qt::Key_Super_L},
    {134, Qt::Key_Super_R},
    {135, Qt::Key_Menu},
    {50, Qt::Key_Shift},
    {62, Qt::Key_Shift},
    {37, Qt::Key_Control},
    {105, Qt::Key_Control},
    {64, Qt::Key_Alt},
    {108, Qt::Key_Alt},
    {113, Qt::Key_Left},
    {111, Qt::Key_Up},
    {114, Qt::Key_Right},
    {116, Qt::Key_Down},
    {119, Qt::Key_Delete},
    {118, Qt::Key_Insert},
    {110, Qt::Key_Home},
    {115, Qt::Key_End},
}};

// Qt numbers letter keys by their upper-case code point, so 'a' (0x61) gives 0x41, Qt::Key_A. The
// control characters have Qt keys of their own and must be caught first.
int qtKeyForCharacter(QChar ch)
{
    switch (ch.unicode()) {
        case '\r':
            return Qt::Key_Return;
        case '\t':
            return Qt::Key_Tab;
        case '\b':
            return Qt::Key_Backspace;
        case 0x1b:
            return Qt::Key_Escape;
        default:
            break;
    }
    return static_cast<int>(ch.toUpper().unicode());
}

bool isLetter(char16_t ch)
{
    return QChar(ch).isLetter();
}

}  // namespace

// Focus and layout are looked up for each event, so a press that moves the focus sends its release
// to the newly focused widget.
void SimulatedKeyboard::send(QEvent::Type type, const KeyEvent& key)
{
    quint32 nativeModifiers = 0;
    if (key.modifiers.testFlag(Qt::ShiftModifier)) {
        nativeModifiers |= 0x1;
    }
    // Qt's modifiers have no flag for Caps Lock, so it reaches the program through this bit alone.
    // Shift and Caps Lock in Russian together give 0x2003.
    if (m_capsLock) {
        nativeModifiers |= 0x2;
    }
    if (key.modifiers.testFlag(Qt::ControlModifier)) {
        nativeModifiers |= 0x4;
    }
    if (m_platform.activeLayout == TestPlatform::Layout::Russian) {
        nativeModifiers |= 0x2000;
    }
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
    QKeyEvent event(type, key.qtKey, key.modifiers, static_cast<quint32>(key.xKeycode), 0,
                    nativeModifiers, key.text);
    QApplication::sendEvent(target, &event);
}

SimulatedKeyboard::KeyEvent SimulatedKeyboard::eventFor(int xKeycode, bool shift) const
{
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    for (const auto& [x, qtKey] : silentKeys) {
        if (x == xKeycode) {
            return {xKeycode, qtKey, QString(), modifiers};
        }
    }
    // This function returns a value, so ASSERT cannot be used: an unknown key fails the test but
    // still yields an event with key 0 and no text.
    const PhysicalKey* key = keyByXKeycode(xKeycode);
    if (key == nullptr) {
        ADD_FAILURE() << "no physical key with X key code " << xKeycode;
        return {xKeycode, 0, QString(), modifiers};
    }
    const bool russian = m_platform.activeLayout == TestPlatform::Layout::Russian;
    const char16_t plain = russian ? key->ru : key->us;
    const char16_t shifted = russian ? key->ruShift : key->usShift;
    // Caps Lock works on letters only, and Shift undoes it.
    const bool upper = isLetter(plain) ? (shift != m_capsLock) : shift;
    const char16_t typed = upper ? shifted : plain;
    const QString text = typed == 0 ? QString() : QString(QChar(typed));
    const int qtKey = typed == 0 ? 0 : qtKeyForCharacter(QChar(typed));
    return {xKeycode, qtKey, text, modifiers};
}

void SimulatedKeyboard::press(int xKeycode, bool shift)
{
    const KeyEvent key = eventFor(xKeycode, shift);
    send(QEvent::KeyPress, key);
    send(QEvent::KeyRelease, key);
}

// The letter comes from the US column whatever layout is active. For 'c' the text is character 3
// and the key is Qt::Key_C.
void SimulatedKeyboard::pressWithControl(int xKeycode)
{
    const PhysicalKey* key = keyByXKeycode(xKeycode);
    ASSERT_TRUE(key != nullptr && key->us >= u'a' && key->us <= u'z')
        << "no letter key with X key code " << xKeycode;
    const QChar control(static_cast<char16_t>(key->us - u'a' + 1));
    const KeyEvent event{xKeycode, Qt::Key_A + (key->us - u'a'), QString(control),
                         Qt::ControlModifier};
    send(QEvent::KeyPress, event);
    send(QEvent::KeyRelease, event);
}

void SimulatedKeyboard::keyDown(int xKeycode)
{
    send(QEvent::KeyPress, eventFor(xKeycode, false));
}

// The event is worked out afresh, so a layout or Caps Lock change since keyDown alters the
// release's text.
void SimulatedKeyboard::keyUp(int xKeycode)
{
    send(QEvent::KeyRelease, eventFor(xKeycode, false));
}

// `layoutOfText` picks the keys, while the active layout decides what they type. A character no
// key has ends the typing there.
void SimulatedKeyboard::typeKeysOf(const QString& text, TestPlatform::Layout layoutOfText)
{
    const bool russian = layoutOfText == TestPlatform::Layout::Russian;
    for (const QChar ch : text) {
        bool found = false;
        for (const PhysicalKey& key : physicalKeys()) {
            const char16_t plain = russian ? key.ru : key.us;
            const char16_t shifted = russian ? key.ruShift : key.usShift;
            if (plain == ch.unicode() || shifted == ch.unicode()) {
                const bool needsUpper = shifted == ch.unicode() && plain != ch.unicode();
                // With Caps Lock on, 'a' needs Shift: eventFor then sees both set and takes the
                // plain character.
                const bool shift = isLetter(plain) ? (needsUpper != m_capsLock) : needsUpper;
                press(key.xKeycode, shift);
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found) << "no key types " << QString(ch).toStdString();
    }
}

// `digit` indexes the array, so it must be 0 to 9; 7 gives X key code 79.
void SimulatedKeyboard::pressKeypadDigit(int digit)
{
    static constexpr std::array<int, 10> keypad{90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    const KeyEvent key{keypad[static_cast<std::size_t>(digit)], Qt::Key_0 + digit,
                       QString::number(digit), Qt::KeypadModifier};
    send(QEvent::KeyPress, key);
    send(QEvent::KeyRelease, key);
}

void SimulatedKeyboard::pressCapsLock()
{
    // Flipped first, so both events of the key itself carry the new state.
    m_capsLock = !m_capsLock;
    press(capsLockKey);
}

#pragma once

#include "test_platform.h"

#include <QEvent>
#include <QString>
#include <Qt>

// A keyboard for widget tests that knows the physical keys: each press carries the key's X key
// code as its native scan code and the character the key types in the layout the test
// platform holds active, exactly as a key event arrives from the X server. It sends the events
// to the widget that has the keyboard focus.
class SimulatedKeyboard {
public:
    explicit SimulatedKeyboard(TestPlatform& platform) : m_platform(platform) {}

    // Presses and releases one physical key.
    void press(int xKeycode, bool shift = false);
    // The two halves of a press, for keys that act on their release.
    void keyDown(int xKeycode);
    void keyUp(int xKeycode);
    // Presses the keys that type `text` in `layoutOfText`, whatever layout is active, with Shift
    // where that layout needs it; fails the test if some character has no key.
    void typeKeysOf(const QString& text, TestPlatform::Layout layoutOfText);
    // A digit on the numeric keypad with Num Lock on.
    void pressKeypadDigit(int digit);
    // Caps Lock changes what the letter keys type, as on the real keyboard.
    void pressCapsLock();
    // Ctrl with a letter key, as the X server reports it with the English layout active: the
    // letter as the key, the control character (Ctrl+Z: 26) as the text.
    void pressWithControl(int xKeycode);

    // X key codes of keys the tests press by name.
    static constexpr int capsLockKey = 66;
    static constexpr int leftWindowsKey = 133;
    static constexpr int rightWindowsKey = 134;
    static constexpr int menuKey = 135;
    static constexpr int backspaceKey = 22;
    static constexpr int returnKey = 36;
    static constexpr int spaceKey = 65;
    static constexpr int leftArrowKey = 113;
    static constexpr int deleteKey = 119;
    static constexpr int leftShiftKey = 50;
    static constexpr int leftControlKey = 37;
    static constexpr int leftAltKey = 64;

    bool capsLockOn() const { return m_capsLock; }

private:
    // What the X server reports for one key in the active layout.
    struct KeyEvent {
        int xKeycode = 0;
        int qtKey = 0;
        QString text;
        Qt::KeyboardModifiers modifiers;
    };
    KeyEvent eventFor(int xKeycode, bool shift) const;
    void send(QEvent::Type type, const KeyEvent& key);

    TestPlatform& m_platform;
    bool m_capsLock = false;
};

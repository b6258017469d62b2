#pragma once

#include <QString>
#include <Qt>

#include <set>
#include <span>

class TestPlatform;

// The 105 keys of a PC keyboard as the X server hands them to a Qt program. Every press and
// release enters Qt where the xcb platform plugin puts it, at the window-system interface, and
// reaches the focus window and its focus widget the way Qt routes real keys (shortcut
// override, key preview filters, propagation to the parents). Each event carries the key's X
// key code as its native scan code, the Qt key and the text the us,ru keyboard map gives in the
// group the test platform holds, and the modifiers of the keys held down; Caps Lock and Num
// Lock toggle on their press, as on the real keyboard.
class PcKeyboard {
public:
    explicit PcKeyboard(TestPlatform& platform) : m_platform(platform) {}

    // The X key code of every key of the keyboard.
    static std::span<const int> keyCodes();
    // A readable name of a key ("a", "Super_L", "KP_7") for messages.
    static QString keyName(int xKeycode);

    void press(int xKeycode);
    // The key is held: the keyboard repeats it.
    void repeat(int xKeycode);
    void release(int xKeycode);

    bool isHeld(int xKeycode) const { return m_held.count(xKeycode) != 0; }
    const std::set<int>& held() const { return m_held; }
    bool capsLock() const { return m_capsLock; }
    void setNumLock(bool on) { m_numLock = on; }

private:
    struct Typed {
        int qtKey = 0;
        QString text;
        bool keypad = false;
    };

    Typed typedBy(int xKeycode) const;
    Typed characterKey(int xKeycode, bool shift, bool control) const;
    void deliver(bool press, int xKeycode, bool autoRepeat);
    Qt::KeyboardModifiers heldModifiers() const;
    bool anyHeld(std::initializer_list<int> keys) const;

    TestPlatform& m_platform;
    std::set<int> m_held;
    bool m_capsLock = false;
    bool m_numLock = true;
};

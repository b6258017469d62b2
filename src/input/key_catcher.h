#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Turns the Qt key events of one control into the three events the screens handle:
// KeyDown(key code), KeyPress(character, by reference: 0 drops it) and KeyUp(key code).
// On a text box the character that KeyPress leaves is what gets inserted, so a screen can
// translate a keystroke typed in the wrong layout before it reaches the box; text that is not
// one Windows-1251 character (AltGr "₽", an input method's text) never reaches the box.
class KeyCatcher : public QObject {
public:
    explicit KeyCatcher(QWidget* control);

    // Asked first: a key the screen uses up itself (Enter on its default button) goes no
    // further, not even to KeyDown.
    std::function<bool(int keyCode)> takesKey;
    std::function<void(int keyCode)> onKeyDown;
    std::function<void(int& character)> onKeyPress;
    std::function<void(int keyCode)> onKeyUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
};

#pragma once

#include "drills/drill_frame.h"
#include "drills/keyboard/keyboard_layout.h"
#include "drills/keyboard/keyboard_pictures.h"

class KeyboardButtons;
class QLineEdit;

// The key drill on a picture of the keyboard: one key is painted red, the pupil presses it.
// Рус1 and Анг1 are this screen with their own row of drill_spec.cpp (keyboard, look,
// keystroke rule) and where they keep the target's text.
class KeyPictureScreen : public Упражнение {
public:
    KeyPictureScreen(ScreenHost& stack, DrillCode drill);

    // f3: every target key back to light blue.
    void f3();
    // f1: the key of the current target turns red.
    void f1();
    // f4: after a right keystroke, the next target.
    void f4();

    const KeyboardButtons& keyboard() const { return *m_keys; }
    int target() const { return цель; }

protected:
    void startHook() override;
    void clearHook() override;
    void F2() override;
    void keyPress(int& character) override;
    void layOut() override;

    // The target as the one-character text the key captions are compared with.
    virtual QString& targetText() = 0;
    // Рус1 gives its я key the caption again before the key can be painted.
    virtual void refreshCaptions() {}

    KeyboardButtons& keys() const { return *m_keys; }

private:
    void keyMouseDown(QPushButton* key);
    // Moves the counters, their captions and "Результат" below the bar where it would cover them.
    void keepBelowBar(const TwipsRect& bar, double tpp);

    KeyboardButtons* m_keys;
    QLineEdit* Text2;  // spare boxes kept off screen
    QLineEdit* m_spareText1;

    int цель = 0;
    int прежняя_цель = 0;
};

// Russian level 1: ЙЦУКЕН keys on the common drill background.
class Рус1 : public KeyPictureScreen {
public:
    explicit Рус1(ScreenHost& stack);

protected:
    QString& targetText() override;
    void refreshCaptions() override;
};

// English level 1: QWERTY keys on the plain screen colour.
class Анг1 : public KeyPictureScreen {
public:
    explicit Анг1(ScreenHost& stack);

protected:
    QString& targetText() override { return цель_стр; }

private:
    QString цель_стр;
};

#pragma once

#include "drills/drill_frame.h"
#include "drills/keyboard/key_targets.h"
#include "drills/keyboard/keyboard_layout.h"
#include "drills/keyboard/keyboard_pictures.h"

#include <QFont>

#include <span>

class KeyboardButtons;
class QLineEdit;

// What tells the two key-picture screens apart, besides their keyboard.
struct KeyPictureLook {
    KeyDrill drill;
    std::span<const PictureKey> (*keyboard)();
    std::span<const Placement> (*placements)();
    double startHeight;  // "Пуск"
    QFont startFont;
    QFont resultFont;   // "Результат"
    QFont captionFont;  // Label10 to Label13
    QFont counterFont;  // Label8 and Label9
    bool opaqueLabels;  // labels on the screen's colour rather than on the picture
};

// The key drill on a picture of the keyboard: one key is painted red, the pupil presses it.
// Рус1 and Анг1 are this screen with their own keyboard, look and keystroke check.
class KeyPictureScreen : public Упражнение {
public:
    KeyPictureScreen(ScreenStack& stack, ScreenId id, DrillCode drill, KeyPictureLook look);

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
    // Рус1 sets the bar's maximum on every activation, Анг1 on "Пуск".
    virtual void beforeLayOut() {}
    // Анг1 gives the focus back to the key catcher after drawing.
    virtual void afterDraw() {}

    KeyboardButtons& keys() const { return *m_keys; }

private:
    void keyMouseDown(QPushButton* key);
    void styleFrameControls();

    KeyPictureLook m_look;
    KeyboardButtons* m_keys;
    QLineEdit* Text2;  // spare boxes kept off screen
    QLineEdit* m_spareText1;

    int цель = 0;
    int прежняя_цель = 0;
};

// Russian level 1: ЙЦУКЕН keys on the common drill background.
class Рус1 : public KeyPictureScreen {
public:
    explicit Рус1(ScreenStack& stack);

protected:
    QString& targetText() override;
    void refreshCaptions() override;
    void beforeLayOut() override;
};

// English level 1: QWERTY keys on the plain screen colour.
class Анг1 : public KeyPictureScreen {
public:
    explicit Анг1(ScreenStack& stack);

protected:
    QString& targetText() override { return цель_стр; }
    void afterDraw() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString цель_стр;
};

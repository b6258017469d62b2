#pragma once

#include "drills/drill_frame.h"

class QLineEdit;

// Level 2 of either language: one character at a time stands on the big button Command2 and
// the pupil types it. The two screens differ in their row of drill_spec.cpp (look, guard,
// targets) and in how they move on after a right keystroke (advance()).
class CharacterDrillScreen : public Упражнение {
public:
    CharacterDrillScreen(ScreenHost& stack, DrillCode drill);

    int цель = 0;
    int прежняя_цель = 0;
    QString цель_стр;

protected:
    // The move to the next character after a right keystroke.
    virtual void advance() = 0;

    void startHook() override { F2(); }
    void clearHook() override;
    void F2() override;
    void keyPress(int& character) override;
    void layOut() override;

    QPushButton* Command2 = nullptr;

private:
    QLineEdit* m_spareBoxes[2] = {nullptr, nullptr};  // Text1 and Text2, kept off screen
};

class Рус2 : public CharacterDrillScreen {
public:
    explicit Рус2(ScreenHost& stack);

protected:
    void advance() override { f4(); }

private:
    void f4();
};

class Анг2 : public CharacterDrillScreen {
public:
    explicit Анг2(ScreenHost& stack);

protected:
    // The English screen moves on by the click action of "Пуск".
    void advance() override { clickStart(); }
};

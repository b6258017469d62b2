#pragma once

#include "drills/character_drill_rules.h"
#include "drills/drill_frame.h"
#include "input/keystroke_rules.h"

#include <QFont>

class QLineEdit;

// Level 2 of either language: one character at a time stands on the big button Command2 and
// the pupil types it. The two screens differ only in their look, their target set and check,
// and how they move on after a right keystroke.
class CharacterDrillScreen : public Упражнение {
public:
    // What differs in the look of the two screens (sizes in twips).
    struct Look {
        const char* caption;
        QFont screenFont;
        QColor warningColour;
        QFont warningFont;
        double warningWidth;
        double warningHeight;
        QFont countersFont;   // Label8, Label9
        QFont errorsFont;     // Label10
        QFont captionsFont;   // Label11 to Label13
        double catcherWidth;  // Command26
        double catcherHeight;
    };

    CharacterDrillScreen(ScreenStack& stack, ScreenId id, DrillCode drill, const Look& look);

    int цель = 0;
    int прежняя_цель = 0;
    QString цель_стр;

protected:
    virtual int draw(double r) const = 0;
    virtual bool isTarget(int code) const = 0;
    virtual KeyJudgement judge(int character) = 0;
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
    explicit Рус2(ScreenStack& stack);

protected:
    int draw(double r) const override { return russianCharacterDraw(r); }
    bool isTarget(int code) const override { return isRussianCharacterTarget(code); }
    KeyJudgement judge(int character) override;
    void advance() override { f4(); }

private:
    void f4();
};

class Анг2 : public CharacterDrillScreen {
public:
    explicit Анг2(ScreenStack& stack);

protected:
    int draw(double r) const override { return englishCharacterDraw(r); }
    bool isTarget(int code) const override { return isEnglishCharacterTarget(code); }
    KeyJudgement judge(int character) override;
    // The English screen moves on by the click action of "Пуск".
    void advance() override { clickStart(); }
};

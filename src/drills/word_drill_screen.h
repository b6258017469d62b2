#pragma once

#include "drills/drill_frame.h"

#include <QFont>
#include <QString>

// Levels 3 and 4: one word or phrase at a time stands on the big button Command2, the pupil
// types it into Text1, and the moment the box holds it, it counts, the box is emptied and the
// next one is shown. Wrong keystrokes only delay the target; nothing counts errors here. The
// three screens differ in their row of drill_spec.cpp, in what completes a target and in how
// they move on.
class WordDrillScreen : public Упражнение {
public:
    WordDrillScreen(ScreenHost& stack, DrillCode drill);

    // The target on show and expected in the box; empty until the first draw. The end of a run
    // blanks the button but keeps it.
    QString образец;
    // The list number of the last draw; never reset, so no number comes twice in a row, also
    // from one run to the next.
    int прежний_индекс = 0;

protected:
    // Whether the box's text completes образец.
    virtual bool completes(const QString& typed) const = 0;
    // How the screen moves on after a completion.
    virtual void showNextTarget() = 0;

    void startHook() override { F2(); }
    void clearHook() override;
    void F2() override;
    void keyPress(int& character) override;
    void layOut() override;

    QPushButton* Command2 = nullptr;

private:
    void textChanged(const QString& text);
    void emptyBox();
    void showTarget(const QString& text);

    const TargetList& m_list;
    QFont m_targetFont;
    bool m_emptyingBox = false;  // the program's own emptying of the box is never a completion
};

// Russian words (Ру3).
class Рус4 : public WordDrillScreen {
public:
    explicit Рус4(ScreenHost& stack);

protected:
    bool completes(const QString& typed) const override;
    // The Russian word screen moves on by the click action of "Пуск".
    void showNextTarget() override { clickStart(); }
};

// English words (Ан3).
class Анг4 : public WordDrillScreen {
public:
    explicit Анг4(ScreenHost& stack);

protected:
    bool completes(const QString& typed) const override;
    void showNextTarget() override { F2(); }
};

// Russian phrases (Ру4).
class Рус5 : public WordDrillScreen {
public:
    explicit Рус5(ScreenHost& stack);

protected:
    bool completes(const QString& typed) const override;
    void showNextTarget() override { F2(); }
};

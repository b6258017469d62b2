#pragma once

// Упражнение: what the seven drill screens share, and the key guard that keeps the pupil in it.
//
// How a level screen plugs in
// ---------------------------
// Write the screen's row in drill_spec.cpp (drill code, guard row, thresholds, limit test,
// look, placement, keystroke rule, targets): the frame applies it. Then derive from one of the
// three families (KeyPictureScreen, CharacterDrillScreen, WordDrillScreen), or from
// Упражнение itself with the level's hooks:
//   startHook()      on "Пуск", after the burst count is cleared and the clock is running
//                    (level 2: F2(); levels 3 and 4: F2(), which also focuses Text1; level 1:
//                    f3, F2, f1).
//   clearHook()      at every end of a run (empty Command2, f3, empty Text1 …).
//   F2()             draw the next target and show it.
//   keyPress(c)      the keystroke check of the key catcher; c is the Windows-1251 character
//                    by reference, 0 swallows it. applyKeystrokeRule() judges it by the row's
//                    rule and marks the run as typing; keep зн (and ош) of итог() up to date,
//                    the frame only reads them.
//   layOut()         on every activation: place the controls from the screen size. The frame
//                    gives the key catcher the focus afterwards.
// The frame builds and names its controls (Command22, Command1, Timer2, Timer1, Label1,
// Label8–Label13, ProgressBar1 and the key catcher Command26 or Text1) with their captions,
// behaviour and the look of the row; the level places them. Label10 and Label13 exist only on
// drills that count errors, Command26 only on levels 1 and 2, Text1 only on levels 3 and 4
// (the level creates its own spare boxes and its Command2).
// Useful from a level: clickStart() (the click action of "Пуск", which some levels perform on
// an advance), keepClockRunning(), focusKeyCatcher(), setProgressMaximum(), addPenalty().
// The keystroke order is the one of the desktop: KeyDown of the catcher (the guard records the
// key code in код_клавиши and in клавиша of Сеанс), KeyPress (keyPress()), then the key-up,
// which the screen sees first and answers by giving the focus back to the key catcher.

#include "core/drill_code.h"
#include "core/screen.h"
#include "drills/drill_results.h"
#include "drills/drill_spec.h"

#include <QColor>
#include <QFont>

#include <functional>

// A font and a colour of the look as the controls take them.
QFont fontOf(const FontSpec& font);
QColor colourOf(Rgb colour);

class ClickBurst;
class KeyCatcher;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
struct Итог;

class Упражнение : public Screen {
public:
    Упражнение(ScreenHost& stack, DrillCode drill);

    DrillCode drill() const { return m_spec.drill; }
    const DrillSpec& drillRow() const { return m_spec; }

    void activate() override;
    bool acceptsClose() override;
    void takeKeyboard() override { focusKeyCatcher(); }
    // The key guard answers the Windows and menu keys itself, so the desktop must not see them.
    bool holdsWholeKeyboard() const override { return true; }
    void windowResized() override { placeControls(); }

    // The event handlers of the frame controls, also for tests that drive the timers.
    void clickStart();   // Command22 "Пуск"
    void clickResult();  // Command1 "Результат"
    void clockTick();    // Timer2, every second
    // The click burst of the Windows and menu keys, whose timers tests may drive themselves.
    ClickBurst& burst() const { return *m_burst; }

    bool typing() const { return набор; }
    bool burstRunning() const;

protected:
    virtual void startHook() = 0;
    virtual void clearHook() = 0;
    virtual void F2() = 0;
    virtual void keyPress(int& character) = 0;
    virtual void layOut() = 0;

    void previewKeyUp(int keyCode) override;
    // Tab is a keystroke like any other on a drill: the level judges it, and the focus stays
    // on the key catcher.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

    Итог& итог() const;
    void markTyping() { набор = true; }
    // Sets the clock going if it is stopped; a running clock keeps its countdown, so a pupil
    // who types faster than one key a second still has every second counted.
    void keepClockRunning();
    void focusKeyCatcher();
    // The bar's maximum: the work time in seconds.
    void setProgressMaximum();
    // A key-guard penalty: one error for the drills that count errors, nothing for the others.
    void addPenalty();
    QWidget* keyCatcher() const;
    // The screen's keystroke rule (DrillIdentity::keystrokes) on a keystroke: the character is
    // what the screen takes (0 drops it), the input language is switched as the rule says, and
    // the run counts as typing. `digitsAllowed` matters on the phrase screen only.
    KeyJudgement applyKeystrokeRule(int& character, bool digitsAllowed = false);
    // Levels 1 and 2: the keystroke rule, then the target typed counts and `advance` shows the
    // next one; anything else costs an error.
    void judgeCharacter(int& character, int target, const std::function<void()>& advance);
    // A click on `control` (the big target button) gives the focus straight back to the key
    // catcher, so it never takes the keystrokes away from the drill.
    void returnFocusOnPress(QWidget* control);
    // Places the frame's controls by the row's placement table (the common one of the
    // character, word and phrase screens unless the row names another); labels but the
    // warning take the size of their text first.
    void placeFrameControls();

    // The frame controls, named as on every drill screen.
    QPushButton* Command22 = nullptr;
    QPushButton* Command1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer1 = nullptr;  // the click burst's 100 ms tick
    QLabel* Label1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;  // drills with an error count only
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;  // drills with an error count only
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command26 = nullptr;  // key catcher of levels 1 and 2
    QLineEdit* Text1 = nullptr;        // key catcher of levels 3 and 4

    int код_клавиши = 0;

private:
    void buildControls();
    // "Пуск", "Результат", the warning and the counters as the screen's look has them.
    void styleControls();
    void guardKeyDown(int keyCode);
    void guardKeyUp(int keyCode);
    // Enter on a shown "Пуск", the screen's default button, clicks it and goes no further.
    bool pressDefaultButton(int keyCode);
    void startBurst();
    void placeControls();
    void endByTimeLimit();
    // The run's line and verdict into the results record; returns the verdict.
    std::optional<Verdict> recordResult(RunEnd end);
    void playVerdict(std::optional<Verdict> verdict);
    void showProgress();
    void showCount(QLabel* label, int value);

    const DrillSpec& m_spec;
    KeyCatcher* m_catcher = nullptr;
    QColor m_backdrop;

    bool набор = false;
    int мигание = 0;
    int нажатия_капс = 0;
    bool запрет_закрытия = false;

    ClickBurst* m_burst = nullptr;
    int m_progressMaximum = 0;
    int m_progressCounted = 0;
};

/*
 * Tests the character drills Рус2 and Анг2 from the first draw to the results line, along with
 * their layout, Caps Lock warning and click bursts. A test opens a drill with a time limit, queues
 * the draws that choose its targets, clicks start and types on a simulated keyboard. It then reads
 * the session's counters, the controls and the platform's recorded calls. Draws must be queued
 * before the click or keystroke that uses them. Seconds pass by calling clockTick(), so long runs
 * take no real time; one burst test lets the real timers run.
 */
#include "drill_fixture.h"

#include "core/controls.h"
#include "drills/character_targets.h"
#include "input/cp1251.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

// A placed control's pixels as a reader wants them in a failure message.
void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

// Targets are Windows-1251 codes, in which the small Russian letters from "а" on start at 224.
constexpr int а = 224;
constexpr int б = 225;

using Russian = DrillFixture<Рус2>;
using English = DrillFixture<Анг2>;

// Types the character on show `keystrokes` times, in the drill's own layout, with no draws
// queued; gives every character that was shown.
std::set<int> charactersShownWhileTyping(CharacterDrillScreen& drill, SimulatedKeyboard& keyboard,
                                         TestPlatform::Layout layout, int keystrokes)
{
    // The character already on show counts too; the loop adds only those that follow a keystroke.
    std::set<int> shown{drill.цель};
    for (int i = 0; i < keystrokes; ++i) {
        const int before = drill.цель;
        // Types whatever is on show, so each keystroke should be right and bring up a new
        // character.
        keyboard.typeKeysOf(QString(cp1251::toUnicode(before)), layout);
        EXPECT_NE(drill.цель, before) << "after " << i << " right keystrokes";
        shown.insert(drill.цель);
    }
    return shown;
}

// Рус2 with "а" as its first target after "Пуск".
class RussianRun : public Russian {
protected:
    // Shows the drill, queues the one draw that yields `target`, and only then clicks start, which
    // uses it. The check on цель stops a wrong draw from passing unnoticed into the test proper. A
    // test that cares about the second target has to queue it itself.
    Рус2& startWithTarget(int target, int minutes = 5)
    {
        Рус2& drill = show(DrillCode::Ру2, minutes);
        platform.draws = {russianDrawOf(target)};
        drill.clickStart();
        EXPECT_EQ(drill.цель, target);
        return drill;
    }

    void typeRussian(const QString& text)
    {
        keyboard.typeKeysOf(text, TestPlatform::Layout::Russian);
    }
};

TEST_F(Russian, ResultOnAFreshScreenWritesZerosWithoutVerdictAndOnlyClicks)
{
    show(DrillCode::Ру2, 5);
    // Forgets the calls made by showing the screen, so the one sound left is that of the button.
    platform.clearCalls();
    control<QPushButton>("Command1")->click();

    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(stack.topmost(), results());
    EXPECT_EQ(results()->lines[DrillCode::Ру2],
              "Русский, 2 уровень, к-во знаков 0, к-во ошибок 0, время 0 мин, скорость 0 зн/мин");
    EXPECT_TRUE(results()->verdicts.empty());
    EXPECT_EQ(platform.callsStartingWith("sound:"), QStringList{"sound:click2"});
    EXPECT_FALSE(control<QPushButton>("Command22")->isHidden());
    EXPECT_FALSE(control<QTimer>("Timer2")->isActive());
}

TEST_F(RussianRun, StartDrawsATargetHidesStartAndKeepsTheFocusOnTheKeyCatcher)
{
    Рус2& drill = startWithTarget(а);
    EXPECT_EQ(control<QPushButton>("Command2")->text(), "а");
    EXPECT_TRUE(control<QPushButton>("Command22")->isHidden());
    // The start button was just clicked and is now hidden; the focus must be on Command26 for the
    // keystrokes to reach the drill.
    EXPECT_EQ(QApplication::focusWidget(), control("Command26"));
    EXPECT_FALSE(drill.typing()) << "the clock counts from the first keystroke";
    // Five minutes in seconds, one step for each clock tick.
    EXPECT_EQ(control<QProgressBar>("ProgressBar1")->maximum(), 300);
}

TEST_F(RussianRun, TheClockShowsTheValuesFromBeforeItsTickAndOnlyWhileTyping)
{
    Рус2& drill = startWithTarget(а);
    drill.clockTick();
    // The clock ticks from the start but counts only once a key has been typed, so this tick
    // leaves вр at 0 and the label blank.
    EXPECT_EQ(сеанс[DrillCode::Ру2].вр, 0) << "no keystroke yet: nothing counted";
    EXPECT_EQ(control<QLabel>("Label8")->text(), "");

    typeRussian("а");
    typeRussian("я");  // wrong
    drill.clockTick();
    EXPECT_EQ(сеанс[DrillCode::Ру2].вр, 1);
    // Label8 lags by a tick: вр is already 1, but the label was written with the 0 from before it
    // was raised.
    EXPECT_EQ(control<QLabel>("Label8")->text(), "0");
    EXPECT_EQ(control<QLabel>("Label9")->text(), "1");
    EXPECT_EQ(control<QLabel>("Label10")->text(), "1");
    // One right character in one second, times 60. The wrong "я" adds to the errors and not to the
    // characters, or this would be 120.
    EXPECT_EQ(сеанс[DrillCode::Ру2].скор, 60);
    EXPECT_EQ(control<QProgressBar>("ProgressBar1")->value(), 1);
    for (const char* name : {"Label8", "Label9", "Label10"}) {
        const auto* label = control<QLabel>(name);
        // sizeHint() is the width the current text needs; a narrower label would cut digits off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " shows all its digits";
    }
}

TEST_F(RussianRun, TheTimeLimitEndsTheRunWithTheLimitLineAndVerdict)
{
    Рус2& drill = startWithTarget(а, 1);
    // Without this keystroke the ticks below would not be counted and the limit would not be
    // reached.
    typeRussian("а");
    for (int second = 0; second < 59; ++second) {
        drill.clockTick();
    }
    EXPECT_EQ(results(), nullptr) << "not ended before the 60th second";
    platform.clearCalls();
    drill.clockTick();

    const Итог& итог = сеанс[DrillCode::Ру2];
    EXPECT_EQ(итог.вр, 60);
    EXPECT_EQ(итог.пуск, 1);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(stack.topmost(), results());
    // The limit words its line differently from the Результат button, which begins with "Русский,
    // 2 уровень". One character in 60 seconds gives the speed of 1.
    EXPECT_EQ(results()->lines[DrillCode::Ру2],
              "Язык рус., уровень 2, к-во знаков 1, к-во ошибок 0, время 1 мин, скорость 1 зн/мин");
    EXPECT_EQ(results()->verdicts, std::vector<Verdict>{Verdict::Poor});
    EXPECT_EQ(platform.callsStartingWith("sound:"), QStringList{"sound:FANFAR08"})
        << "no click2 when the time runs out";
    EXPECT_FALSE(drill.typing());
    EXPECT_FALSE(control<QTimer>("Timer2")->isActive());
    EXPECT_EQ(control<QPushButton>("Command2")->text(), "");
    EXPECT_FALSE(control<QPushButton>("Command22")->isHidden());
}

TEST_F(RussianRun, NoVerdictUpToTwentySecondsThenOne)
{
    Рус2& drill = startWithTarget(а);
    typeRussian("а");
    for (int second = 0; second < 20; ++second) {
        // Brings вр to exactly 20, the longest time that still gets no verdict.
        drill.clockTick();
    }
    control<QPushButton>("Command1")->click();
    EXPECT_TRUE(results()->verdicts.empty());

    // Going back and starting again resumes the same totals, so вр stays 20 and the single tick
    // below makes it 21, the first value with a verdict. The draw is queued before the start
    // because "б" has to be the target when it is typed.
    platform.draws = {russianDrawOf(б)};
    stack.showScreen(ScreenId::Рус2);  // back from the results
    drill.clickStart();
    typeRussian("б");
    drill.clockTick();
    platform.clearCalls();
    control<QPushButton>("Command1")->click();
    EXPECT_EQ(results()->verdicts, std::vector<Verdict>{Verdict::Poor});
    EXPECT_EQ(platform.callsStartingWith("sound:"),
              (QStringList{"sound:click2", "sound:FANFAR08"}));
    // The totals cover both runs: 21 seconds are 0,35 minutes, and 2 characters in that time are
    // 5.7 a minute, written as 5 with the fraction dropped.
    EXPECT_EQ(results()->lines[DrillCode::Ру2],
              "Русский, 2 уровень, к-во знаков 2, к-во ошибок 0, время 0,35 мин, скорость 5 "
              "зн/мин");
}

TEST_F(RussianRun, TypingInTheLatinLayoutCountsRightAndSwitchesToRussian)
{
    Рус2& drill = startWithTarget(а);
    // Set after the start, so that the first keystroke is what meets the wrong layout. The
    // keyboard helper still picks the key by its Russian letter; this setting decides which
    // character that key produces.
    platform.activeLayout = TestPlatform::Layout::English;
    platform.draws = {russianDrawOf(б)};
    typeRussian("а");  // the f key, which types "f" in the Latin layout
    EXPECT_EQ(сеанс[DrillCode::Ру2].зн, 1);
    EXPECT_EQ(сеанс[DrillCode::Ру2].ош, 0);
    EXPECT_EQ(platform.activeLayout, TestPlatform::Layout::Russian);
    EXPECT_EQ(drill.цель, б) << "moved on to the next character";
    EXPECT_TRUE(drill.typing());

    typeRussian("1");
    EXPECT_EQ(сеанс[DrillCode::Ру2].ош, 1) << "a digit is wrong";
    EXPECT_EQ(platform.callsStartingWith("sound:"), QStringList{"sound:error"});
}

TEST_F(RussianRun, AClickOnTheBigButtonLeavesTheKeystrokesWithTheDrill)
{
    startWithTarget(а);
    QWidget* target = control("Command2");
    // Qt moves the focus on the press of a click, so no release is needed. The event goes straight
    // to the button showing the target, which must not take the focus from Command26.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    EXPECT_EQ(QApplication::focusWidget(), control("Command26"));
    typeRussian("а");
    EXPECT_EQ(сеанс[DrillCode::Ру2].зн, 1);
}

TEST_F(Russian, EveryCharacterComesUpAndNoneTwiceRunning)
{
    Рус2& drill = show(DrillCode::Ру2, 5);
    drill.clickStart();
    const std::set<int> shown =
        charactersShownWhileTyping(drill, keyboard, TestPlatform::Layout::Russian, 300);
    // With every code also checked to be a target below, 37 different ones make up the whole set.
    // No draws are queued here, so the platform's own source has to reach them all within 300
    // keystrokes.
    EXPECT_EQ(shown.size(), 37u);
    for (const int code : shown) {
        EXPECT_TRUE(isCharacterTarget(CharacterSet::Russian, code)) << code;
    }
    EXPECT_EQ(сеанс[DrillCode::Ру2].зн, 300);
}

// A random source that keeps proposing the character on show: the next draw still ends, on
// another character.
TEST_F(RussianRun, ADrawEndsEvenWhenTheSourceKeepsProposingTheCharacterOnShow)
{
    Рус2& drill = startWithTarget(а);
    // Set after the start, so the first target still comes from the queue. From here each proposal
    // repeats "а", and a draw that simply tried again until it got something else would not end.
    platform.moreDraws = [] { return russianDrawOf(а); };
    typeRussian("а");
    EXPECT_EQ(сеанс[DrillCode::Ру2].зн, 1);
    EXPECT_NE(drill.цель, а);
    EXPECT_TRUE(isCharacterTarget(CharacterSet::Russian, drill.цель));
    EXPECT_EQ(control<QPushButton>("Command2")->text(), QString(cp1251::toUnicode(drill.цель)));
}

TEST_F(Russian, CapsLockWarningComesAndGoesAndBlinksWithTheClock)
{
    Рус2& drill = show(DrillCode::Ру2, 5);
    auto* warning = control<QLabel>("Label1");
    EXPECT_TRUE(warning->isHidden());
    EXPECT_EQ(warning->text(), "Отключите клавишу Caps Lock!");

    // No run has been started: the warning works on the open screen alone.
    keyboard.pressCapsLock();
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(platform.calls.filter("beep").size(), 1);
    drill.clockTick();
    // The colour alternates with each tick, red then yellow, although no key has been typed and
    // the clock is not counting time.
    EXPECT_EQ(controls::backColour(warning), QColor(255, 0, 0));
    drill.clockTick();
    EXPECT_EQ(controls::backColour(warning), QColor(255, 255, 0));
    EXPECT_EQ(сеанс[DrillCode::Ру2].ош, 0) << "no penalty on this screen";

    platform.clearCalls();
    keyboard.pressCapsLock();
    EXPECT_TRUE(warning->isHidden());
    EXPECT_EQ(platform.callsStartingWith("sound:"), QStringList{"sound:click2"});
    // The session keeps the code of the last key, and 20 is Caps Lock in the Windows virtual-key
    // codes.
    EXPECT_EQ(сеанс.клавиша, 20);
}

// ---- Layout -------------------------------------------------------------------------------

// A control of fixed design size on a 1024 × 768 display: where the layout puts it, in twips
// from the screen's size in twips (1440 a inch).
struct CharacterDrillPlace {
    int dotsPerInch;
    const char* control;
    // Command2 is centred, so at 96 dpi, 15 twips a pixel, the display is 15360 twips wide and
    // left is (15360 - 1812) / 2 = 6774. At 120 dpi a pixel is 12 twips, the width 12288 and left
    // 5238. The control keeps its size in twips, so it covers more pixels there.
    double left, top, width, height;
};

// Label1 is Рус2's Caps Lock warning (4215 × 375).
const CharacterDrillPlace characterDrillPlaces[] = {
    {96, "Command2", 6774, 5034, 1812, 1452},      {96, "Command22", 6774, 1654.2, 1812, 492},
    {96, "Command1", 12684.96, 8726.4, 1572, 612}, {96, "Label1", 5572.5, 1728, 4215, 375},
    {120, "Command2", 5238, 3882, 1812, 1452},     {120, "Command22", 5238, 1308.6, 1812, 492},
    {120, "Command1", 9858.72, 6883.2, 1572, 612}, {120, "Label1", 4036.5, 1382.4, 4215, 375},
};

// Declared in the namespace of its type, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const CharacterDrillPlace& p, std::ostream* os)
{
    *os << p.control << " at " << p.dotsPerInch << " dpi";
}

class CharacterDrillLayout : public Russian,
                             public testing::WithParamInterface<CharacterDrillPlace> {};

TEST_P(CharacterDrillLayout, PlacesAndSizesTheControlFromTheScreensTwips)
{
    const CharacterDrillPlace& p = GetParam();
    const double tpp = 1440.0 / p.dotsPerInch;
    // Must be set before show(), which lays the screen out. The display stays 1024 × 768 pixels in
    // both cases; only its size in twips changes.
    platform.metrics = {1024 * tpp, 768 * tpp, tpp};
    show(DrillCode::Ру2, 5);
    const QWidget* placed = control(p.control);
    ASSERT_NE(placed, nullptr);
    // The exact position is kept apart from the pixels: Command2 at 96 dpi reports 6774, whereas
    // its rounded pixel 452 times 15 would give 6780.
    EXPECT_NEAR(controls::leftTwips(placed, tpp), p.left, 1e-6);
    EXPECT_NEAR(controls::topTwips(placed, tpp), p.top, 1e-6);
    // Each value is rounded to the nearest pixel by itself: 6774 / 15 = 451.6 becomes 452, and the
    // width 1812 / 15 = 120.8 becomes 121.
    const auto pixels = [tpp](double twips) { return static_cast<int>(std::lround(twips / tpp)); };
    EXPECT_EQ(placed->geometry(),
              QRect(pixels(p.left), pixels(p.top), pixels(p.width), pixels(p.height)));
}

INSTANTIATE_TEST_SUITE_P(Рус2, CharacterDrillLayout, testing::ValuesIn(characterDrillPlaces),
                         [](const auto& info) {
                             // Test names must be unique and free of spaces or punctuation, so the
                             // control and the resolution are joined, as in "Command2At96dpi".
                             return info.param.control + std::string("At") +
                                    std::to_string(info.param.dotsPerInch) + "dpi";
                         });

// ---- Click bursts -------------------------------------------------------------------------

class Burst : public RussianRun {
protected:
    // Runs the burst a key started, one click per 100 ms tick, so the test never waits for
    // real time; `clicks` counts them on.
    void runBurst()
    {
        // Qualified because this method hides the fixture's one of the same name. The callback
        // receives the number of each click, which lets a test act in the middle of a burst; with
        // no onNthClick set, it does nothing.
        clicks += DrillFixture::runBurst(*screen, [this](int click) {
            if (onNthClick && click == clickOfInterest) {
                onNthClick();
            }
        });
    }

    int clicks = 0;
    int clickOfInterest = 0;
    std::function<void()> onNthClick;
};

TEST_F(Burst, AWindowsKeyClicksAtTheFixedPixelForTheWholeBurstAndCostsOneError)
{
    Рус2& drill = startWithTarget(а);
    // The calls are checked by position below, so those of the start must be gone before the key
    // is pressed.
    platform.clearCalls();
    keyboard.press(SimulatedKeyboard::leftWindowsKey);
    runBurst();

    EXPECT_EQ(clicks, 10);
    // An assertion rather than an expectation, since the indexing below needs the entries to
    // exist.
    ASSERT_GE(platform.calls.size(), 3);
    EXPECT_EQ(platform.calls[0], "cursor:600,100");
    EXPECT_EQ(platform.calls[1], "sound:error");
    EXPECT_EQ(platform.calls.filter("click").size(), 10);
    // One error for the whole burst, not one for each of its ten clicks.
    EXPECT_EQ(сеанс[DrillCode::Ру2].ош, 1);
    EXPECT_FALSE(drill.burstRunning());
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive());

    // Labels are refreshed only by a counted tick, and ticks count only after a keystroke, so both
    // are needed before the error shows.
    typeRussian("а");
    drill.clockTick();
    EXPECT_EQ(control<QLabel>("Label10")->text(), "1") << "the next counted tick shows it";
}

TEST_F(Burst, ABurstKeyDuringABurstStartsNoSecondBurst)
{
    Рус2& drill = startWithTarget(а);
    clickOfInterest = 2;
    // Pressed from inside the burst, at its second click. If the key were taken up again, there
    // would be a second cursor call, a second error or more than ten clicks.
    onNthClick = [&] { keyboard.press(SimulatedKeyboard::leftWindowsKey); };
    keyboard.press(SimulatedKeyboard::leftWindowsKey);
    runBurst();

    EXPECT_EQ(clicks, 10);
    EXPECT_EQ(platform.callsStartingWith("cursor:").size(), 1);
    EXPECT_EQ(сеанс[DrillCode::Ру2].ош, 1);
    EXPECT_FALSE(drill.burstRunning());
}

TEST_F(Burst, AfterResultTheNextBurstStillRunsItsLength)
{
    startWithTarget(а);
    // Leaves through the results and comes back without a new start, so anything Результат left
    // behind would show as a burst of the wrong length.
    control<QPushButton>("Command1")->click();
    stack.showScreen(ScreenId::Рус2);
    keyboard.press(SimulatedKeyboard::leftWindowsKey);
    runBurst();
    EXPECT_EQ(clicks, 10);
}

TEST_F(Burst, TheTimersRunTheBurstWhileTheKeyHandlerHasLongReturned)
{
    Рус2& drill = startWithTarget(а);
    platform.clearCalls();
    keyboard.press(SimulatedKeyboard::leftWindowsKey);
    EXPECT_TRUE(drill.burstRunning()) << "the key handler does not wait for the burst";
    EXPECT_EQ(сеанс[DrillCode::Ру2].ош, 0) << "the error lands when the burst ends";

    // The real timers: ten ticks of 100 ms, a click about every 20 ms, keys heard between.
    typeRussian("а");
    EXPECT_EQ(сеанс[DrillCode::Ру2].зн, 1) << "a keystroke during the burst counts";
    // Handles events while waiting and returns as soon as the burst is over. The burst takes about
    // a second, ten ticks of 100 ms; 15 seconds is only the ceiling for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drill.burstRunning(); }, 15000));
    EXPECT_EQ(сеанс[DrillCode::Ру2].ош, 1);
    // Only a lower bound, as the number of clicks from real timers varies with the load; the exact
    // ten is checked with simulated ticks.
    EXPECT_GE(platform.calls.filter("click").size(), 1);
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive());
    const qsizetype clicks = platform.calls.filter("click").size();
    // About five click intervals of 20 ms, long enough for a timer still running to give itself
    // away.
    QTest::qWait(100);
    EXPECT_EQ(platform.calls.filter("click").size(), clicks) << "no click after the end";
}

TEST_F(Russian, CloseRequestsAreRefused)
{
    show(DrillCode::Ру2, 5);
    QCloseEvent event;
    QCoreApplication::sendEvent(&stack, &event);
    // Carries out any pending deletion first, so the checks below would notice if the drill had
    // been closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_EQ(stack.topmost(), screen);
    EXPECT_NE(stack.existing(ScreenId::Рус2), nullptr);
}

TEST_F(RussianRun, AResumedRunPastASmallerLimitShowsAFullBarAndGoesOn)
{
    // Twice the limit of one minute set below, so the resumed run starts out past its end.
    сеанс[DrillCode::Ру2].вр = 120;
    Рус2& drill = startWithTarget(а, 1);
    typeRussian("а");
    drill.clockTick();
    auto* bar = control<QProgressBar>("ProgressBar1");
    EXPECT_EQ(bar->maximum(), 60);
    // The bar counts the ticks of this run and not вр, which is 121 by now.
    EXPECT_EQ(bar->value(), 1);
    for (int second = 0; second < 80; ++second) {
        drill.clockTick();
    }
    // After 81 ticks the bar is held at its maximum of 60. Meanwhile вр has gone from 120 to 201
    // without any tick ending the run.
    EXPECT_EQ(bar->value(), bar->maximum()) << "the bar stays full, within its range";
    EXPECT_EQ(results(), nullptr) << "only Результат ends a run past its limit here";
}

// ---- The English screen -------------------------------------------------------------------

TEST_F(English, EditingKeysCostAnErrorAndTheSlashKeyIsRecordedAsZero)
{
    Анг2& drill = show(DrillCode::Ан2, 5);
    platform.draws = {englishDrawOf('a')};
    drill.clickStart();
    for (int key : {SimulatedKeyboard::leftArrowKey, SimulatedKeyboard::deleteKey,
                    SimulatedKeyboard::leftControlKey, SimulatedKeyboard::leftAltKey}) {
        keyboard.press(key);
    }
    // One error for each of the four keys, none of which types a character.
    EXPECT_EQ(сеанс[DrillCode::Ан2].ош, 4);
    keyboard.press(SimulatedKeyboard::leftShiftKey);
    EXPECT_EQ(сеанс[DrillCode::Ан2].ош, 4) << "Shift costs nothing";
    keyboard.press(SimulatedKeyboard::backspaceKey);
    // Backspace costs two: one for being an editing key and one because the character it types is
    // not the target.
    EXPECT_EQ(сеанс[DrillCode::Ан2].ош, 6) << "the key's penalty, and its character is wrong";

    keyboard.typeKeysOf("/", TestPlatform::Layout::English);
    EXPECT_EQ(сеанс.клавиша, 0);
    EXPECT_EQ(сеанс[DrillCode::Ан2].ош, 7) << "the slash is no target";
}

TEST_F(English, ACyrillicLetterOnTheShownKeyCountsRightAndSwitchesToEnglish)
{
    Анг2& drill = show(DrillCode::Ан2, 5);
    // The first draw is the target at the start, the second the one that follows the right
    // keystroke.
    platform.draws = {englishDrawOf('s'), englishDrawOf('k')};
    drill.clickStart();
    platform.activeLayout = TestPlatform::Layout::Russian;
    // The second argument says in which layout to look up the key, not which one is active: this
    // is the S key, pressed while Russian is on. The drill must judge it by its position.
    keyboard.typeKeysOf("s", TestPlatform::Layout::English);  // types "ы"
    EXPECT_EQ(сеанс[DrillCode::Ан2].зн, 1);
    EXPECT_EQ(platform.activeLayout, TestPlatform::Layout::English);
    EXPECT_EQ(drill.цель, 'k');
    EXPECT_TRUE(control<QTimer>("Timer2")->isActive());
}

TEST_F(English, EveryCharacterComesUpAndNoneTwiceRunning)
{
    Анг2& drill = show(DrillCode::Ан2, 5);
    drill.clickStart();
    const std::set<int> shown =
        charactersShownWhileTyping(drill, keyboard, TestPlatform::Layout::English, 300);
    EXPECT_EQ(shown.size(), 31u);
    EXPECT_EQ(сеанс[DrillCode::Ан2].зн, 300);
    // With 300 characters counted and no errors, each keystroke matched the character on show.
    EXPECT_EQ(сеанс[DrillCode::Ан2].ош, 0);
}

}  // namespace

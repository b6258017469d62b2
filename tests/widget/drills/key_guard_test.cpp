// The key guard of the seven drill screens, row by row: what each screen records, which keys
// start a click burst and where it clicks for how long, which keys cost an error, what Caps Lock
// does, and whether the screen may be closed.
#include "drill_fixture.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <array>
#include <string>

namespace {

struct GuardRow {
    const char* name;
    DrillCode drill;
    const char* keyCatcher;
    int slashKeyRecordedAs;  // the key code of "/" and "?" as клавиша holds it
    bool menuKeyBurstsOnRelease;
    int cursorX, cursorY;  // where a burst clicks
    int burstTicks;        // 100 ms ticks a burst lasts
    bool punishesEditingKeys;
    bool closableBeforeFirstBurst;
    bool resultEndsBurst;
    bool countsErrors;  // penalties land in ош of the screen's own drill; elsewhere nowhere
    const char* capsWarning;
    QStringList capsOnCalls;  // what the platform is asked when Caps Lock is switched on
    int capsOnErrors;
};

std::ostream& operator<<(std::ostream& out, const GuardRow& row)
{
    return out << row.name;
}

const QStringList none;
const QStringList beep{"beep"};
const QStringList error{"sound:error"};
const char* const switchOff = "Отключите клавишу Caps Lock!";
const char* const pressIt = "Нажмите клавишу Caps Lock!";

// clang-format off
const GuardRow rows[] = {
    // name    drill           catcher      "/"  menu   cursor    ticks punish close  result errors caps text  caps on
    {"Rus1", DrillCode::Ру1, "Command26", 191, false, 600, 100, 10, false, false, true,  true,  pressIt,   none,  0},
    {"Rus2", DrillCode::Ру2, "Command26", 191, false, 600, 100, 10, false, false, true,  true,  switchOff, beep,  0},
    {"Rus4", DrillCode::Ру3, "Text1",     191, true,  600, 100, 10, false, false, true,  false, switchOff, beep,  0},
    {"Rus5", DrillCode::Ру4, "Text1",     191, true,  600, 100, 10, false, false, false, false, switchOff, beep,  0},
    {"Ang1", DrillCode::Ан1, "Command26", 191, false, 600, 400, 4,  true,  true,  true,  true,  pressIt,   error, 1},
    {"Ang2", DrillCode::Ан2, "Command26", 0,   false, 600, 400, 10, true,  false, true,  true,  pressIt,   error, 1},
    {"Ang4", DrillCode::Ан3, "Text1",     191, true,  600, 100, 10, false, false, true,  false, pressIt,   error, 0},
};
// clang-format on

// X key codes of the keys the English key and character screens punish, and whether the key
// types a character (which then also reaches the drill's own check).
struct EditingKey {
    int xKeycode;
    bool typesCharacter;
};
const EditingKey punishedKeys[] = {
    {SimulatedKeyboard::backspaceKey, true},
    {SimulatedKeyboard::returnKey, true},
    {SimulatedKeyboard::leftControlKey, false},
    {SimulatedKeyboard::leftAltKey, false},
    {113, false},  // the arrows: left, up, right, down
    {111, false},
    {114, false},
    {116, false},
    {SimulatedKeyboard::deleteKey, false},
};

class KeyGuard : public DrillFixture<>, public testing::WithParamInterface<GuardRow> {
protected:
    KeyGuard()
    {
        // The title screen lies beneath, as in the program.
        stack.showScreen(ScreenId::Титул);
        showAndStart();
    }

    void showAndStart()
    {
        show(GetParam().drill, 5);
        screen->clickStart();
        platform.clearCalls();
    }

    // Runs the burst a key started, one click per 100 ms tick, so a burst lasts exactly its
    // number of ticks; `clicks` counts them on.
    void runBurst()
    {
        clicks += DrillFixture::runBurst(*screen, [this](int click) {
            if (onClick) {
                onClick(click);
            }
        });
    }

    std::array<int, drillCount> errors() const
    {
        std::array<int, drillCount> all{};
        for (DrillCode drill : allDrills) {
            all[static_cast<std::size_t>(drill)] = сеанс[drill].ош;
        }
        return all;
    }

    // The errors of every drill once `added` more have landed on the screen's own drill.
    std::array<int, drillCount> errorsPlus(std::array<int, drillCount> before, int added) const
    {
        before[static_cast<std::size_t>(GetParam().drill)] += added;
        return before;
    }

    QString cursorCall() const
    {
        return QStringLiteral("cursor:%1,%2").arg(GetParam().cursorX).arg(GetParam().cursorY);
    }

    int penalty() const { return GetParam().countsErrors ? 1 : 0; }

    // A close request from the desktop, as the window manager sends it to the window.
    bool requestClose()
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(&stack, &event);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return stack.existing(drillIdentity(GetParam().drill).screen) == nullptr;
    }

    int clicks = 0;
    std::function<void(int click)> onClick;
};

TEST_P(KeyGuard, RecordsTheKeyCodeOfEveryKeyDown)
{
    keyboard.press(38);  // the key of "a" and "ф"
    EXPECT_EQ(сеанс.клавиша, 65);
    keyboard.press(61);  // the key of "/" and "?"
    EXPECT_EQ(сеанс.клавиша, GetParam().slashKeyRecordedAs);
}

TEST_P(KeyGuard, WindowsKeysClickAtTheScreensPixelForTheScreensTicksAndCostAnError)
{
    for (const int key : {SimulatedKeyboard::leftWindowsKey, SimulatedKeyboard::rightWindowsKey}) {
        const auto before = errors();
        platform.clearCalls();
        clicks = 0;
        keyboard.press(key);
        runBurst();
        ASSERT_GE(platform.calls.size(), 3) << key;
        EXPECT_EQ(platform.calls[0], cursorCall()) << key;
        EXPECT_EQ(platform.calls[1], "sound:error") << key;
        EXPECT_EQ(clicks, GetParam().burstTicks) << key;
        EXPECT_EQ(platform.calls.filter("click").size(), GetParam().burstTicks) << key;
        EXPECT_EQ(errors(), errorsPlus(before, penalty())) << key;
        EXPECT_FALSE(control<QTimer>("Timer1")->isActive()) << key;
        EXPECT_FALSE(screen->burstRunning()) << key;
    }
}

TEST_P(KeyGuard, TheMenuKeyBurstsOnItsReleaseOnTheWordAndPhraseScreensOnly)
{
    const auto before = errors();
    keyboard.keyDown(SimulatedKeyboard::menuKey);
    EXPECT_EQ(clicks, 0) << "nothing happens while the menu key is down";
    EXPECT_TRUE(platform.callsStartingWith("cursor:").isEmpty());
    keyboard.keyUp(SimulatedKeyboard::menuKey);
    runBurst();
    if (GetParam().menuKeyBurstsOnRelease) {
        EXPECT_EQ(platform.callsStartingWith("cursor:"), QStringList{cursorCall()});
        EXPECT_EQ(clicks, GetParam().burstTicks);
    } else {
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(platform.calls.isEmpty()) << platform.calls.join(' ').toStdString();
    }
    EXPECT_EQ(errors(), before) << "no screen that bursts on it counts errors";
}

TEST_P(KeyGuard, EditingKeysCostAnErrorOnTheEnglishKeyAndCharacterScreensOnly)
{
    for (const EditingKey& key : punishedKeys) {
        const auto before = errors();
        platform.clearCalls();
        keyboard.press(key.xKeycode);
        const int guard = GetParam().punishesEditingKeys ? 1 : 0;
        // A typed character (8 or 13) is never a target: the drills with an error count
        // count it wrong as well.
        const int check = key.typesCharacter && GetParam().countsErrors ? 1 : 0;
        EXPECT_EQ(errors(), errorsPlus(before, guard + check)) << key.xKeycode;
        EXPECT_EQ(platform.calls.filter("sound:error").size(), guard + check) << key.xKeycode;
        EXPECT_EQ(QApplication::focusWidget(), control(GetParam().keyCatcher))
            << key.xKeycode << " leaves the keystrokes with the drill";
    }
    const auto before = errors();
    keyboard.press(SimulatedKeyboard::leftShiftKey);
    EXPECT_EQ(errors(), before) << "Shift costs nothing";
}

TEST_P(KeyGuard, CapsLockOnShowsTheWarningWithTheScreensSignalAndOffHidesItWithAClick)
{
    auto* warning = control<QLabel>("Label1");
    EXPECT_TRUE(warning->isHidden());
    EXPECT_EQ(warning->text(), QString::fromUtf8(GetParam().capsWarning));

    const auto before = errors();
    keyboard.pressCapsLock();
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(platform.calls, GetParam().capsOnCalls);
    EXPECT_EQ(errors(), errorsPlus(before, GetParam().capsOnErrors));

    platform.clearCalls();
    keyboard.pressCapsLock();
    EXPECT_TRUE(warning->isHidden());
    EXPECT_EQ(platform.calls, QStringList{"sound:click2"});
    EXPECT_EQ(errors(), errorsPlus(before, GetParam().capsOnErrors));
}

TEST_P(KeyGuard, ResultDuringABurstEndsTheRunAndTheBurstOnEveryScreenButThePhraseScreen)
{
    const auto before = errors();
    onClick = [this](int click) {
        if (click == 3) {
            control<QPushButton>("Command1")->click();
        }
    };
    keyboard.press(SimulatedKeyboard::leftWindowsKey);
    runBurst();
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(stack.topmost(), results());
    EXPECT_EQ(clicks, GetParam().resultEndsBurst ? 3 : GetParam().burstTicks);
    EXPECT_FALSE(screen->burstRunning());
    EXPECT_EQ(errors(), errorsPlus(before, penalty())) << "the burst's error still counts";
}

TEST_P(KeyGuard, CloseRequestsAreRefusedButOnTheEnglishKeyScreenBeforeItsFirstBurst)
{
    const bool closed = requestClose();
    EXPECT_EQ(closed, GetParam().closableBeforeFirstBurst);
    if (closed) {
        ASSERT_NE(stack.topmost(), nullptr);
        EXPECT_EQ(stack.topmost()->id(), ScreenId::Титул) << "the screen beneath shows";
        showAndStart();
    } else {
        EXPECT_EQ(stack.topmost(), screen);
    }

    keyboard.press(SimulatedKeyboard::leftWindowsKey);
    runBurst();
    EXPECT_FALSE(requestClose()) << "refused once a burst has run";
    EXPECT_EQ(stack.topmost(), screen);
}

TEST_P(KeyGuard, EveryKeyReleaseGivesTheFocusBackToTheKeyCatcher)
{
    QWidget* catcher = control(GetParam().keyCatcher);
    ASSERT_EQ(QApplication::focusWidget(), catcher);
    control("Command1")->setFocus();
    ASSERT_NE(QApplication::focusWidget(), catcher);
    keyboard.press(SimulatedKeyboard::leftShiftKey);
    EXPECT_EQ(QApplication::focusWidget(), catcher);
}

INSTANTIATE_TEST_SUITE_P(SevenScreens, KeyGuard, testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

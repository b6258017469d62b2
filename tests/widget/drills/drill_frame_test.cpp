// What the seven drill screens share, row by row: each level button of the title screen opens
// its own screen with its own time limit, the clock ends a run at that limit (and the Russian
// key screen then empties the title's minutes field), a drill resumed past a smaller limit ends
// at once or only by "Результат", and the one-second clock keeps its second through every
// advance.
#include "drill_fixture.h"

#include "input/cp1251.h"

#include <QDeadlineTimer>
#include <QTest>

#include <string>

namespace {

using Layout = TestPlatform::Layout;

struct FrameRow {
    const char* name;
    const char* levelButton;  // on the title screen
    ScreenId screen;
    DrillCode drill;
    bool endsAtOrPastTheLimit;  // otherwise only on the very second of the limit
    bool emptiesTitleMinutes;   // at the end by the time limit
};

std::ostream& operator<<(std::ostream& out, const FrameRow& row)
{
    return out << row.name;
}

// The title's button, screen and drill of each row are spelt out here on purpose: this is the
// check that the drill table pairs them as the pupil meets them.
// clang-format off
const FrameRow rows[] = {
    {"Rus1", "Русск1", ScreenId::Рус1, DrillCode::Ру1, true,  true},
    {"Rus2", "Русск2", ScreenId::Рус2, DrillCode::Ру2, false, false},
    {"Rus4", "Русск4", ScreenId::Рус4, DrillCode::Ру3, false, false},
    {"Rus5", "Русск5", ScreenId::Рус5, DrillCode::Ру4, false, false},
    {"Ang1", "А1",     ScreenId::Анг1, DrillCode::Ан1, true,  false},
    {"Ang2", "А2",     ScreenId::Анг2, DrillCode::Ан2, false, false},
    {"Ang4", "А4",     ScreenId::Анг4, DrillCode::Ан3, false, false},
};
// clang-format on

class DrillFrame : public DrillFixture<>, public testing::WithParamInterface<FrameRow> {
protected:
    DrillFrame()
    {
        title = stack.showScreen(ScreenId::Титул);
        platform.activeLayout = Layout::Russian;
    }

    QLineEdit* titleField(const char* name) const
    {
        return title->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    // Registers Петрова with `minutes` on the title screen and clicks the row's level button.
    void chooseLevel(const QString& minutes)
    {
        stack.showScreen(ScreenId::Титул);
        titleField("Text1")->setText(QStringLiteral("Петрова"));
        titleField("Text2")->setText(minutes);
        auto* button = title->findChild<QPushButton*>(QString::fromUtf8(GetParam().levelButton));
        ASSERT_NE(button, nullptr);
        button->click();
        screen = dynamic_cast<Упражнение*>(stack.topmost());
        ASSERT_NE(screen, nullptr) << "a drill screen is in front";
        EXPECT_EQ(screen->id(), GetParam().screen);
    }

    Итог& итог() { return сеанс[GetParam().drill]; }

    // Any keystroke marks the run as typed, so the clock counts its seconds.
    void typeSomething() { keyboard.press(SimulatedKeyboard::spaceKey); }

    // One keystroke, or one word or phrase, that the drill counts right.
    void typeRight()
    {
        if (auto* keys = dynamic_cast<KeyPictureScreen*>(screen)) {
            const Layout own =
                GetParam().drill == DrillCode::Ру1 ? Layout::Russian : Layout::English;
            keyboard.typeKeysOf(QString(cp1251::toUnicode(keys->target())), own);
        } else if (auto* characters = dynamic_cast<CharacterDrillScreen*>(screen)) {
            const Layout own =
                GetParam().drill == DrillCode::Ру2 ? Layout::Russian : Layout::English;
            keyboard.typeKeysOf(QString(cp1251::toUnicode(characters->цель)), own);
        } else if (auto* words = dynamic_cast<WordDrillScreen*>(screen)) {
            const Layout own =
                GetParam().drill == DrillCode::Ан3 ? Layout::English : Layout::Russian;
            // The empty phrase counts once the box holds a single space.
            const QString text = words->образец.isEmpty() ? QStringLiteral(" ") : words->образец;
            keyboard.typeKeysOf(text, own);
        }
    }

    Screen* title = nullptr;
};

TEST_P(DrillFrame, TheLevelButtonOpensItsOwnScreenWithItsOwnLimit)
{
    chooseLevel(QStringLiteral("7"));
    for (DrillCode drill : allDrills) {
        EXPECT_EQ(сеанс[drill].мин, drill == GetParam().drill ? 7 : 0)
            << drillName(drill).toStdString();
    }
    screen->clickStart();
    EXPECT_EQ(control<QProgressBar>("ProgressBar1")->maximum(), 7 * 60)
        << "the screen's work time is the limit chosen for it";
}

TEST_P(DrillFrame, TheTimeLimitEndsTheRunAndTheRussianKeyScreenEmptiesTheTitlesMinutes)
{
    chooseLevel(QStringLiteral("1"));
    screen->clickStart();
    typeSomething();
    for (int second = 1; second < 60; ++second) {
        screen->clockTick();
    }
    EXPECT_EQ(stack.topmost(), screen) << "still running before the 60th second";
    screen->clockTick();

    EXPECT_EQ(итог().вр, 60);
    EXPECT_EQ(итог().пуск, 1);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(stack.topmost(), results());
    EXPECT_FALSE(results()->lines[GetParam().drill].isEmpty());
    EXPECT_FALSE(control<QTimer>("Timer2")->isActive());
    EXPECT_EQ(titleField("Text2")->text(),
              GetParam().emptiesTitleMinutes ? QString() : QStringLiteral("1"));
}

// A smaller limit typed for a drill that has already counted more seconds.
TEST_P(DrillFrame, AResumedDrillPastItsLimitEndsAtItsFirstTickOnlyOnTheKeyScreens)
{
    итог().вр = 120;
    chooseLevel(QStringLiteral("1"));
    screen->clickStart();
    screen->clockTick();  // nothing typed yet: the tick counts nothing, but tests the limit
    if (GetParam().endsAtOrPastTheLimit) {
        EXPECT_EQ(итог().пуск, 1);
        ASSERT_NE(results(), nullptr);
        EXPECT_EQ(stack.topmost(), results());
        EXPECT_EQ(итог().вр, 120);
        return;
    }
    typeSomething();
    for (int second = 0; second < 80; ++second) {
        screen->clockTick();
    }
    EXPECT_EQ(итог().вр, 200);
    EXPECT_EQ(итог().пуск, 0);
    EXPECT_EQ(stack.topmost(), screen) << "only Результат ends this run";
}

// The clock for real: it ticks every 1000 ms from the screen's first showing, and a pupil
// who moves on ten times a second still has every second counted.
TEST_P(DrillFrame, TheClockKeepsItsSecondThroughEveryAdvance)
{
    show(GetParam().drill, 5);
    auto* clock = control<QTimer>("Timer2");
    EXPECT_TRUE(clock->isActive()) << "ticking from the first showing";
    EXPECT_EQ(clock->interval(), 1000);
    screen->clickStart();
    EXPECT_EQ(clock->interval(), 1000);

    const int typed = итог().зн;
    const QDeadlineTimer deadline(20000);
    while (итог().вр < 2 && !deadline.hasExpired()) {
        typeRight();
        QTest::qWait(100);
    }
    EXPECT_GE(итог().вр, 2) << "no second counted while the pupil kept moving on";
    EXPECT_GT(итог().зн, typed);
    EXPECT_TRUE(clock->isActive());
    EXPECT_EQ(clock->interval(), 1000);
}

INSTANTIATE_TEST_SUITE_P(SevenScreens, DrillFrame, testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

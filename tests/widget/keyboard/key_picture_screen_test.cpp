#include "core/controls.h"
#include "drill_fixture.h"
#include "drills/keyboard/keyboard_buttons.h"
#include "input/cp1251.h"
#include "screenshot_check.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Layout = TestPlatform::Layout;

struct Drill {
    const char* label;
    DrillCode code;
    Layout own;
    Layout other;
    const char* ownLayoutCall;   // the platform call that switches to the drill's language
    const char* firstLetterKey;  // the first key of row 1
    int capsLockPenalty;         // errors for switching Caps Lock on
    const char* screenshot;
};

const Drill drills[] = {
    {"Russian", DrillCode::Ру1, Layout::Russian, Layout::English, "layout:0x04190419", "й", 0,
     "keyboard_russian.png"},
    {"English", DrillCode::Ан1, Layout::English, Layout::Russian, "layout:0x04090409", "q", 1,
     "keyboard_english.png"},
};

void PrintTo(const Drill& drill, std::ostream* os)
{
    *os << drill.label;
}

class KeyPictureScreenTest : public DrillFixture<KeyPictureScreen>,
                             public testing::WithParamInterface<Drill> {
protected:
    KeyPictureScreenTest()
    {
        platform.activeLayout = GetParam().own;
        show(GetParam().code, 5);
    }

    Итог& итог() { return сеанс[GetParam().code]; }

    QPushButton* key(const char* name) const { return control<QPushButton>(name); }

    void clickStart() { QTest::mouseClick(key("Command22"), Qt::LeftButton); }

    QPushButton* redKey() const
    {
        const auto painted = screen->keyboard().paintedKeys();
        EXPECT_EQ(painted.size(), 1u);
        return painted.empty() ? nullptr : painted.front();
    }

    QString targetText() const { return QString(cp1251::toUnicode(screen->target())); }

    // Presses the physical key that types the target in the drill's own layout, whatever
    // layout is active.
    void typeTarget() { keyboard.typeKeysOf(targetText(), GetParam().own); }

    // A letter key that is not the target.
    void typeSomeOtherLetter()
    {
        const bool russian = GetParam().own == Layout::Russian;
        const QString letter = russian ? QStringLiteral("ф") : QStringLiteral("a");
        const QString other = russian ? QStringLiteral("ы") : QStringLiteral("s");
        keyboard.typeKeysOf(targetText() == letter ? other : letter, GetParam().own);
    }
};

TEST_P(KeyPictureScreenTest, StartPaintsTheTargetsKeyRed)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->keyboard().paintedKeys().empty());
    clickStart();
    QPushButton* red = redKey();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->text(), targetText());
    EXPECT_EQ(controls::backColour(red), QColor(255, 0, 0));
    EXPECT_EQ(QApplication::focusWidget(), key("Command26"));
    if (GetParam().code == DrillCode::Ру1) {
        EXPECT_EQ(сеанс.цель_стр, targetText()) << "the Russian target lives in the run record";
    }
    // A screen reader learns the target from the painted key's state.
    QAccessibleInterface* painted = QAccessible::queryAccessibleInterface(red);
    ASSERT_NE(painted, nullptr);
    EXPECT_TRUE(painted->state().selected);
    EXPECT_EQ(painted->text(QAccessible::Name), targetText());
    EXPECT_EQ(painted->text(QAccessible::Description), red->objectName());
    QPushButton* other =
        key(GetParam().firstLetterKey) == red ? key("Command24") : key(GetParam().firstLetterKey);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(other)->state().selected);
    // Every other key keeps the light blue of the picture.
    for (QPushButton* each : screen->keyboard().buttons()) {
        if (each != red) {
            EXPECT_EQ(controls::backColour(each), QColor(192, 192, 255))
                << each->objectName().toStdString();
        }
    }
}

TEST_P(KeyPictureScreenTest, ARightKeystrokeCountsAndMovesTheMark)
{
    clickStart();
    QPushButton* first = redKey();
    const int firstTarget = screen->target();
    typeTarget();
    EXPECT_EQ(итог().зн, 1);
    EXPECT_EQ(итог().ош, 0);
    EXPECT_TRUE(screen->typing());
    EXPECT_NE(screen->target(), firstTarget);
    QPushButton* second = redKey();
    EXPECT_NE(second, first);
    EXPECT_TRUE(platform.callsStartingWith("sound:").isEmpty()) << "a right key is silent";
    EXPECT_EQ(QApplication::focusWidget(), key("Command26"));
}

TEST_P(KeyPictureScreenTest, AWrongKeystrokeCountsAnErrorAndKeepsTheMark)
{
    clickStart();
    QPushButton* red = redKey();
    platform.clearCalls();
    typeSomeOtherLetter();
    EXPECT_EQ(итог().зн, 0);
    EXPECT_EQ(итог().ош, 1);
    EXPECT_EQ(redKey(), red);
    EXPECT_EQ(platform.callsStartingWith("sound:"), QStringList{"sound:error"});
    // The right key then counts one character.
    typeTarget();
    EXPECT_EQ(итог().зн, 1);
    EXPECT_EQ(итог().ош, 1);
}

TEST_P(KeyPictureScreenTest, TheTargetTypedInTheOtherLayoutCountsAndSwitchesTheLanguage)
{
    clickStart();
    platform.activeLayout = GetParam().other;
    platform.clearCalls();
    typeTarget();
    EXPECT_EQ(итог().зн, 1);
    EXPECT_EQ(итог().ош, 0);
    EXPECT_EQ(platform.callsStartingWith("layout:"), QStringList{GetParam().ownLayoutCall});
    EXPECT_EQ(platform.activeLayout, GetParam().own);
}

TEST_P(KeyPictureScreenTest, EveryEndOfARunResetsTheColours)
{
    clickStart();
    typeTarget();
    QTest::mouseClick(key("Command1"), Qt::LeftButton);  // "Результат"
    EXPECT_TRUE(screen->keyboard().paintedKeys().empty());

    stack.showScreen(drillIdentity(GetParam().code)
                         .screen);  // back from the results, as the title's level button does
    clickStart();
    ASSERT_NE(redKey(), nullptr);
    typeTarget();  // sets the typing mark, so the next tick counts
    итог().вр = static_cast<int16_t>(итог().мин * 60 - 1);
    screen->clockTick();  // the tick that reaches the time limit
    EXPECT_EQ(итог().пуск, 1);
    EXPECT_TRUE(screen->keyboard().paintedKeys().empty());
}

TEST_P(KeyPictureScreenTest, ClickingKeysChangesNoCounterAndGivesTheFocusBack)
{
    clickStart();
    QPushButton* red = redKey();
    for (const char* name : {GetParam().firstLetterKey, "Command24", "Command13", "Command21"}) {
        QTest::mouseClick(key(name), Qt::LeftButton);
        QTest::mouseClick(key(name), Qt::RightButton);
        EXPECT_EQ(QApplication::focusWidget(), key("Command26")) << name;
    }
    QTest::mouseClick(red, Qt::LeftButton);
    if (GetParam().code == DrillCode::Ру1) {
        // The digit-row ";" hands the focus back like every other key.
        QTest::mouseClick(key("Тчк_зп"), Qt::LeftButton);
    }
    EXPECT_EQ(QApplication::focusWidget(), key("Command26"));
    EXPECT_EQ(итог().зн, 0);
    EXPECT_EQ(итог().ош, 0);
    EXPECT_EQ(redKey(), red);
    typeTarget();
    EXPECT_EQ(итог().зн, 1) << "the next keystroke counts as usual";
}

// Right after Caps Lock a click on its picture leaves the focus there: the next keystroke is
// lost to the drill, and its release gives the focus back.
TEST_P(KeyPictureScreenTest, TheCapsLockPictureKeepsTheFocusRightAfterCapsLock)
{
    clickStart();
    keyboard.pressCapsLock();
    const int errorsAfterCapsLock = итог().ош;
    EXPECT_EQ(errorsAfterCapsLock, GetParam().capsLockPenalty);
    QPushButton* capsLock = key("Command21");
    QTest::mouseClick(capsLock, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), capsLock);
    typeTarget();  // goes to the picture key, not to the drill
    EXPECT_EQ(QApplication::focusWidget(), key("Command26"));
    EXPECT_EQ(итог().зн, 0);
    EXPECT_EQ(итог().ош, errorsAfterCapsLock);

    // Without Caps Lock just before, a click on the same picture hands the focus back.
    keyboard.press(SimulatedKeyboard::spaceKey);
    QTest::mouseClick(capsLock, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), key("Command26"));
}

TEST_P(KeyPictureScreenTest, PlacesTheKeyboardFromTheScreenSizeAndKeepsItOnReactivation)
{
    QPushButton* first = key(GetParam().firstLetterKey);
    EXPECT_DOUBLE_EQ(controls::leftTwips(first, 15), 3468);
    EXPECT_DOUBLE_EQ(controls::topTwips(first, 15), 4879.2);
    EXPECT_EQ(first->geometry(), QRect(231, 325, 40, 40));
    auto* bar = control<QProgressBar>("ProgressBar1");
    EXPECT_DOUBLE_EQ(controls::leftTwips(bar, 15), 2496);
    EXPECT_DOUBLE_EQ(controls::topTwips(bar, 15), 7987.2);
    EXPECT_DOUBLE_EQ(controls::widthTwips(bar, 15), 9750);
    for (const char* hidden : {"Command26", "Text1", "Text2"}) {
        EXPECT_LT(control<QWidget>(hidden)->geometry().right(), 0) << hidden << " is out of sight";
    }

    clickStart();
    QPushButton* red = redKey();
    const QRect before = red->geometry();
    stack.showScreen(drillIdentity(GetParam().code).screen);
    EXPECT_EQ(red->geometry(), before);
    EXPECT_EQ(redKey(), red) << "showing the screen again keeps the colours";
}

// Pictures for a person to look at: each keyboard at 1024 × 768 with its target painted.
TEST_P(KeyPictureScreenTest, Screenshot)
{
    clickStart();
    QCoreApplication::processEvents();
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QString::fromLatin1(GetParam().screenshot));
    const QImage picture = stack.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(1024, 768));
    EXPECT_TRUE(picture.save(file)) << file.toStdString();
    // The person looking sees the target's key painted red.
    QPushButton* red = redKey();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(controls::backColour(red), QColor(255, 0, 0));
    EXPECT_GT(shareInItsColour(picture, &stack, red), 0.5);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, KeyPictureScreenTest, testing::ValuesIn(drills),
                         [](const auto& info) { return std::string(info.param.label); });

// The punctuation marks among the targets and the key each paints: on the Russian picture the
// digit-row keys and the two halves of the key right of ю, on the English one the two halves
// of the key right of l and the separate keys of row 3.
struct PunctuationCase {
    const char* label;
    DrillCode code;
    Layout own;
    char target;
    const char* key;
};

std::ostream& operator<<(std::ostream& out, const PunctuationCase& c)
{
    return out << c.label;
}

// clang-format off
const PunctuationCase punctuation[] = {
    {"RussianQuote",     DrillCode::Ру1, Layout::Russian, '"', "Кавычки"},
    {"RussianSemicolon", DrillCode::Ру1, Layout::Russian, ';', "Тчк_зп"},
    {"RussianColon",     DrillCode::Ру1, Layout::Russian, ':', "Две_точки"},
    {"RussianComma",     DrillCode::Ру1, Layout::Russian, ',', "запятая"},
    {"RussianFullStop",  DrillCode::Ру1, Layout::Russian, '.', "точка"},
    {"EnglishQuote",     DrillCode::Ан1, Layout::English, '"', "кав"},
    {"EnglishSemicolon", DrillCode::Ан1, Layout::English, ';', "тчк_зпт"},
    {"EnglishColon",     DrillCode::Ан1, Layout::English, ':', "две_тчк"},
    {"EnglishComma",     DrillCode::Ан1, Layout::English, ',', "зпт"},
    {"EnglishFullStop",  DrillCode::Ан1, Layout::English, '.', "тчк"},
};
// clang-format on

class PunctuationTarget : public DrillFixture<KeyPictureScreen>,
                          public testing::WithParamInterface<PunctuationCase> {};

TEST_P(PunctuationTarget, PaintsItsKeyAndCountsWhenTyped)
{
    const PunctuationCase& c = GetParam();
    platform.activeLayout = c.own;
    show(c.code, 5);
    const bool russian = c.code == DrillCode::Ру1;
    platform.draws = {russian ? russianDrawOf(c.target) : englishDrawOf(c.target)};
    QTest::mouseClick(control<QPushButton>("Command22"), Qt::LeftButton);
    ASSERT_EQ(screen->target(), c.target);

    const auto painted = screen->keyboard().paintedKeys();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted.front()->objectName(), QString::fromUtf8(c.key));
    EXPECT_EQ(controls::backColour(painted.front()), QColor(255, 0, 0));

    keyboard.typeKeysOf(QString(QLatin1Char(c.target)), c.own);
    EXPECT_EQ(сеанс[c.code].зн, 1);
    EXPECT_EQ(сеанс[c.code].ош, 0);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, PunctuationTarget, testing::ValuesIn(punctuation),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

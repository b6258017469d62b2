/*
 * Drives the word and phrase drill screens through simulated keys and button clicks, then checks
 * the box, the target, the tally and the recorded platform calls. A test shows a screen, queues
 * the list numbers to be drawn and starts a run; typing an accepted form raises the tally, empties
 * the box and brings up the next queued target. Draws are consumed in order, so they must be
 * queued before the click or keystroke that uses them. The active layout belongs to the platform
 * object and may be switched by a keystroke, which is why tests set it explicitly before typing
 * where it matters.
 */
#include "drill_fixture.h"
#include "screenshot_check.h"

#include <QDir>
#include <QFontMetrics>
#include <QProgressBar>
#include <QTest>

namespace {

using Layout = TestPlatform::Layout;
using WordDrillFixture = DrillFixture<>;

// Keys pressed in order: characters are typed on the keys of the Russian layout, whatever
// layout is active; "←" is the left arrow and "⌫" Backspace.
void typeScript(SimulatedKeyboard& keyboard, const QString& script)
{
    // Both marks are single UTF-16 units, so comparing one QChar at a time is enough to recognise
    // them.
    for (const QChar ch : script) {
        if (ch == u'←') {
            keyboard.press(SimulatedKeyboard::leftArrowKey);
        } else if (ch == u'⌫') {
            keyboard.press(SimulatedKeyboard::backspaceKey);
        } else {
            keyboard.typeKeysOf(QString(ch), Layout::Russian);
        }
    }
}

TEST_F(WordDrillFixture, RussianWordTypedWithTheUsLayoutActiveCountsAndLeavesRussianActive)
{
    // Number 1 is drawn by the start click and number 2 when the first word is completed, so the
    // list needs both.
    Рус4& drill = show<Рус4>(DrillCode::Ру3);
    start(russianWords(), {1, 2});
    ASSERT_EQ(target(), "компьютер");
    EXPECT_EQ(QApplication::focusWidget(), box());
    platform.activeLayout = Layout::English;
    // Forgets the calls made while showing and starting, so the lists compared below hold what
    // typing caused.
    platform.clearCalls();

    // Eight of the nine letters: the word is still incomplete, so the tally must stay at 0 until
    // the last key.
    typeRussian("компьюте");
    EXPECT_EQ(box()->text(), "компьюте");
    EXPECT_EQ(platform.activeLayout, Layout::Russian);
    EXPECT_EQ(platform.callsStartingWith("layout:"), QStringList{"layout:0x04190419"})
        << "only the first key arrives in the US layout";
    EXPECT_EQ(сеанс[DrillCode::Ру3].зн, 0);

    typeRussian("р");
    EXPECT_EQ(сеанс[DrillCode::Ру3].зн, 1);
    EXPECT_EQ(box()->text(), "");
    EXPECT_EQ(target(), "программа");
    // The number kept as the previous one is already that of the word now on show, not of the word
    // just completed.
    EXPECT_EQ(drill.прежний_индекс, 2);
    EXPECT_EQ(platform.callsStartingWith("sound:"), QStringList{"sound:click2"});
    EXPECT_TRUE(drill.typing());
    EXPECT_EQ(QApplication::focusWidget(), box());
}

// One scripted typing run and its expected outcome.
struct TypingCase {
    const char* name;
    DrillCode drill;
    int number;  // the target drawn by "Пуск"
    const char16_t* script;
    // 0 or 1; it also decides which target must be on show at the end.
    int counted;
    const char16_t* left;  // what the box holds afterwards
};

// GoogleTest uses this to print the parameter in its messages; without it a failing case would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const TypingCase& c)
{
    return out << c.name;
}

// Adds the parameter to the shared fixture, so the table-driven cases use the same helpers as the
// plain tests.
class WordDrillTyping : public WordDrillFixture, public testing::WithParamInterface<TypingCase> {};

TEST_P(WordDrillTyping, CountsOnlyTheAcceptedForms)
{
    const TypingCase& c = GetParam();
    const DrillCode drill = c.drill;
    // The drill code alone selects both the word list and the screen type, so a table row cannot
    // pair them wrongly.
    const bool phrase = drill == DrillCode::Ру4;
    const TargetList& list = phrase ? russianPhrases() : russianWords();
    if (phrase) {
        show<Рус5>(drill);
    } else {
        show<Рус4>(drill);
    }
    platform.activeLayout = Layout::Russian;
    // The following number is queued as the next target. An uncounted script leaves that draw
    // unused.
    start(list, {c.number, c.number + 1});

    typeScript(keyboard, QString::fromUtf16(c.script));
    EXPECT_EQ(сеанс[drill].зн, c.counted);
    // A counted script moves on and an uncounted one stays: for number 62 the target is entry 63
    // after a count, entry 62 otherwise.
    EXPECT_EQ(target(), list.entry(c.counted == 0 ? c.number : c.number + 1));
    EXPECT_EQ(box()->text(), QString::fromUtf16(c.left)) << "the form the keys left in the box";
}

// In "компьютор ←←⌫е" the arrows step back over the space and "р", Backspace removes "о", and "е"
// completes "компьютер" with the space still behind it, which counts for a word. With two spaces
// the same correction leaves a form that does not count. The case names become part of the test
// names, so they must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WordDrillTyping,
    testing::ValuesIn(std::vector<TypingCase>{
        {"WordAsShown", DrillCode::Ру3, 1, u"компьютер", 1, u""},
        {"WordAfterASpace", DrillCode::Ру3, 1, u" компьютер", 1, u""},
        {"WordCorrectedBehindATrailingSpace", DrillCode::Ру3, 1, u"компьютор ←←⌫е", 1, u""},
        {"WordWithACapital", DrillCode::Ру3, 1, u"Компьютер", 0, u"Компьютер"},
        {"WordCorrectedBehindTwoSpaces", DrillCode::Ру3, 1, u"компьютор  ←←←⌫е", 0, u"компьютер  "},
        {"PhraseAsShown", DrillCode::Ру4, 62, u"Сила есть - ума не надо", 1, u""},
        {"PhraseAfterASpace", DrillCode::Ру4, 62, u" Сила есть - ума не надо", 1, u""},
        // The form a word counts in: the text and one space behind it.
        {"PhraseCorrectedBehindATrailingSpace", DrillCode::Ру4, 62, u"Сила есть - ума не нада ←⌫о",
         0, u"Сила есть - ума не надо "},
        {"PhraseWithoutItsCapital", DrillCode::Ру4, 62, u"сила есть - ума не надо", 0,
         u"сила есть - ума не надо"},
        {"PhraseWithDigitsWhereItHasThem", DrillCode::Ру4, 165,
         u"В начале 18 века наметились изменения", 1, u""},
    }),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(WordDrillFixture, EmptyPhraseCountsOnceTheBoxHoldsNothingOrASpace)
{
    show<Рус5>(DrillCode::Ру4);
    platform.activeLayout = Layout::Russian;
    // Entry 134 is the empty phrase; 62 follows once it is completed.
    start(russianPhrases(), {134, 62});
    EXPECT_EQ(target(), "");
    EXPECT_EQ(box()->text(), "");
    EXPECT_EQ(сеанс[DrillCode::Ру4].зн, 0) << "drawing the empty phrase counts nothing";

    // One space before the text is an accepted form, and with an empty text that form is the space
    // alone.
    typeRussian(" ");
    EXPECT_EQ(сеанс[DrillCode::Ру4].зн, 1);
    EXPECT_EQ(target(), "Сила есть - ума не надо");

    // Typed and deleted again.
    Рус5& drill = *dynamic_cast<Рус5*>(screen);
    // Zero equals neither queued number, so no draw below can be passed over as a repeat.
    drill.прежний_индекс = 0;
    queueDraws(russianPhrases(), {134, 1});
    box()->clear();
    typeRussian("Сила");
    button("Command1")->click();
    stack.showScreen(screen->id());  // back from the results, as the title's level button does
    button("Command22")->click();
    ASSERT_EQ(target(), "");
    // The letter makes the box non-empty and Backspace empties it again; that change completes the
    // empty phrase. The tally carries on from the earlier run, going from 1 to 2.
    typeScript(keyboard, QStringLiteral("а⌫"));
    EXPECT_EQ(сеанс[DrillCode::Ру4].зн, 2);
    EXPECT_EQ(target(), "С Новым Годом!");
}

TEST_F(WordDrillFixture, EndingARunOnTheEmptyPhraseIsNoCompletion)
{
    show<Рус5>(DrillCode::Ру4);
    platform.activeLayout = Layout::Russian;
    start(russianPhrases(), {134});
    // Gives the box something to lose: ending the run empties it, which looks just like the
    // typed-and-deleted completion of an empty phrase but must not count.
    typeRussian("а");
    button("Command1")->click();
    EXPECT_EQ(box()->text(), "");
    EXPECT_EQ(сеанс[DrillCode::Ру4].зн, 0);
    // The line is written even for a tally of 0. Its first 30 characters are the fixed label, so
    // the comparison leaves out the figures behind it.
    EXPECT_EQ(results()->lines[DrillCode::Ру4].left(30), "Русский, 4 уровень, к-во фраз ");
}

TEST_F(WordDrillFixture, DigitsPassOnlyWhileThePhraseOnShowHasOne)
{
    show<Рус5>(DrillCode::Ру4);
    platform.activeLayout = Layout::Russian;
    // Phrase 165 contains "18", so digits are let through from the digit row and the keypad alike,
    // even where they do not match the text.
    start(russianPhrases(), {165});
    typeRussian("18");
    keyboard.pressKeypadDigit(8);
    EXPECT_EQ(box()->text(), "188");

    box()->clear();
    // Queued before the run ends; the start click further down takes it. Phrase 62 has no digit,
    // so the same three keys must now leave the box empty.
    queueDraws(russianPhrases(), {62});
    button("Command1")->click();
    stack.showScreen(screen->id());  // back from the results, as the title's level button does
    button("Command22")->click();
    ASSERT_EQ(target(), "Сила есть - ума не надо");
    typeRussian("18");
    keyboard.pressKeypadDigit(8);
    EXPECT_EQ(box()->text(), "");
}

TEST_F(WordDrillFixture, EnglishWordsTakeKeypadDigitsButNotTheDigitRow)
{
    show<Анг4>(DrillCode::Ан3);
    start(englishWords(), {1});
    // Both keys would give a 7, so a box holding "77" would mean that the digit row got through.
    keyboard.pressKeypadDigit(7);
    typeEnglish("7");
    EXPECT_EQ(box()->text(), "7");
}

TEST_F(WordDrillFixture, RussianWordsTakeNoDigitAtAll)
{
    show<Рус4>(DrillCode::Ру3);
    start(russianWords(), {1});
    keyboard.pressKeypadDigit(7);
    typeEnglish("7");
    EXPECT_EQ(box()->text(), "");
    EXPECT_TRUE(dynamic_cast<Рус4*>(screen)->typing()) << "a swallowed key still marks typing";
}

TEST_F(WordDrillFixture, EnglishWordTypedWithTheRussianLayoutActiveSwitchesToEnglish)
{
    show<Анг4>(DrillCode::Ан3);
    start(englishWords(), {1, 2});
    platform.activeLayout = Layout::Russian;
    typeEnglish("h");
    EXPECT_EQ(box()->text(), "h");
    EXPECT_EQ(platform.activeLayout, Layout::English);

    // Starts again from an empty box and the wrong layout, to show that a whole word still counts
    // when its first key is the one that switches.
    box()->clear();
    platform.activeLayout = Layout::Russian;
    typeEnglish("name");
    EXPECT_EQ(сеанс[DrillCode::Ан3].зн, 1);
    EXPECT_EQ(target(), "program");
}

TEST_F(WordDrillFixture, UndoAfterACompletedWordLeavesTheBoxEmpty)
{
    show<Анг4>(DrillCode::Ан3);
    start(englishWords(), {1, 2});
    typeEnglish("name");
    ASSERT_EQ(сеанс[DrillCode::Ан3].зн, 1);
    ASSERT_EQ(box()->text(), "");

    // Completing a word empties the box, and that step must not be undoable: a restored "name"
    // would stand in front of the next word and keep it from matching.
    keyboard.pressWithControl(52);  // Ctrl+Z
    EXPECT_EQ(box()->text(), "") << "the completed word came back";
    typeEnglish("program");
    EXPECT_EQ(сеанс[DrillCode::Ан3].зн, 2) << "a word typed again counts";
}

TEST_F(WordDrillFixture, PhraseKeysOfBothLayouts)
{
    show<Рус5>(DrillCode::Ру4);
    start(russianPhrases(), {62});

    platform.activeLayout = Layout::Russian;
    typeRussian(".,");
    EXPECT_EQ(box()->text(), "") << "the Russian layout's full stop and comma are refused";

    platform.activeLayout = Layout::English;
    // Hyphen, exclamation mark and space are accepted under either layout, so they cause no
    // switch.
    typeEnglish("-! ");
    EXPECT_EQ(box()->text(), "-! ");
    EXPECT_EQ(platform.activeLayout, Layout::English);
    // The US comma key carries "б" in the Russian layout. The key is taken as that letter and the
    // layout switches, although the comma itself is refused.
    typeEnglish(",");
    EXPECT_EQ(box()->text(), "-! б");
    EXPECT_EQ(platform.activeLayout, Layout::Russian);
    typeRussian("-! ");
    EXPECT_EQ(box()->text(), "-! б-! ");
}

// The Russian word screen moves on by the click action of "Пуск", which sets the progress
// bar's maximum again; the English one only draws the next word.
TEST_F(WordDrillFixture, RussianWordsMoveOnByTheStartActionEnglishByADraw)
{
    show<Рус4>(DrillCode::Ру3, 5);
    start(russianWords(), {1, 2});
    auto* bar = screen->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    EXPECT_EQ(bar->maximum(), 300);
    // Changed in mid-run as a marker: the bar goes from 5 × 60 = 300 to 7 × 60 = 420 only if the
    // start action runs again.
    сеанс[DrillCode::Ру3].мин = 7;
    typeRussian("компьютер");
    EXPECT_EQ(bar->maximum(), 420);

    show<Анг4>(DrillCode::Ан3, 5);
    start(englishWords(), {1, 2});
    // Looked up again because the screen on show is now a different one with its own bar.
    bar = screen->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    сеанс[DrillCode::Ан3].мин = 7;
    typeEnglish("name");
    EXPECT_EQ(сеанс[DrillCode::Ан3].зн, 1);
    EXPECT_EQ(bar->maximum(), 300);
}

TEST_F(WordDrillFixture, RunEndBlanksTheTargetButTheNextRunNeverRepeatsItsNumber)
{
    Рус4& drill = show<Рус4>(DrillCode::Ру3);
    start(russianWords(), {5});
    typeRussian("ред");
    button("Command1")->click();
    EXPECT_EQ(target(), "");
    EXPECT_EQ(box()->text(), "");
    // The word itself outlives the run; just the button's text is blanked.
    EXPECT_EQ(drill.образец, "редактор");
    EXPECT_FALSE(button("Command22")->isHidden());

    stack.showScreen(ScreenId::Рус4);
    // The 5 repeats the previous run's number and is passed over, so the same start click goes on
    // to the 7.
    start(russianWords(), {5, 7});
    EXPECT_EQ(target(), "растр");
    EXPECT_EQ(drill.прежний_индекс, 7);
}

TEST_F(WordDrillFixture, AClickOnTheTargetLeavesTheFocusInTheBox)
{
    show<Анг4>(DrillCode::Ан3);
    start(englishWords(), {1});
    // Takes the focus away from the box first, so that the press has to bring it back.
    button("Command1")->setFocus();
    // Press and release are sent separately so the focus can be checked while the button is still
    // held down.
    QTest::mousePress(button("Command2"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), box());
    QTest::mouseRelease(button("Command2"), Qt::LeftButton);
}

TEST_F(WordDrillFixture, EnterClicksStartWhileItIsShown)
{
    show<Рус5>(DrillCode::Ру4);
    // Queues the draw without clicking, leaving it to the Enter key to start the run.
    queueDraws(russianPhrases(), {62});
    box()->setFocus();
    keyboard.press(SimulatedKeyboard::returnKey);
    EXPECT_TRUE(button("Command22")->isHidden());
    EXPECT_EQ(target(), "Сила есть - ума не надо");
    EXPECT_FALSE(dynamic_cast<Упражнение*>(screen)->typing()) << "the Enter was the button's";
    EXPECT_EQ(box()->text(), "");
}

TEST_F(WordDrillFixture, MenuKeyBurstsWithoutTouchingAnyTally)
{
    Анг4& drill = show<Анг4>(DrillCode::Ан3);
    start(englishWords(), {1});
    platform.clearCalls();
    keyboard.press(SimulatedKeyboard::menuKey);
    runBurst(drill);
    EXPECT_EQ(platform.callsStartingWith("cursor:"), QStringList{"cursor:600,100"});
    // Each click is followed by one tick of the burst's timer.
    const qsizetype clicks = platform.callsStartingWith("click").size();
    // The length of a burst varies, so the test checks a range rather than a fixed number.
    EXPECT_GE(clicks, 1);
    EXPECT_LE(clicks, 10);
    EXPECT_FALSE(drill.burstRunning());
    EXPECT_EQ(сеанс[DrillCode::Ан1].ош, 0);
    EXPECT_EQ(сеанс[DrillCode::Ан3].зн, 0);
    EXPECT_EQ(QApplication::focusWidget(), box());
}

TEST_F(WordDrillFixture, TheLongestPhraseFitsOnItsButton)
{
    show<Рус5>(DrillCode::Ру4);
    start(russianPhrases(), {4});
    QPushButton* command2 = button("Command2");
    EXPECT_LE(QFontMetrics(command2->font()).horizontalAdvance(target()), command2->width());
    // The phrase fits because the font has been reduced below its usual 24 points.
    EXPECT_LT(command2->font().pointSizeF(), 24);

    // A short phrase afterwards must get the full size back, so the reduction may not carry over
    // from one target to the next.
    queueDraws(russianPhrases(), {1});
    box()->clear();
    button("Command1")->click();
    stack.showScreen(screen->id());  // back from the results, as the title's level button does
    button("Command22")->click();
    ASSERT_EQ(target(), "С Новым Годом!");
    EXPECT_EQ(command2->font().pointSizeF(), 24);
}

// Pictures of the three screens at 1024 × 768 for a person to look at.
TEST_F(WordDrillFixture, ScreenshotsOfTheThreeScreens)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    // Succeeds as well when the folder is already there, so repeated runs overwrite the pictures.
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Shot {
        DrillCode drill;
        const TargetList& list;
        int number;
        const char* typed;
        const char* file;
    };
    for (const Shot& shot :
         {Shot{DrillCode::Ру3, russianWords(), 102, "програм", "word_drill_rus4.png"},
          Shot{DrillCode::Ан3, englishWords(), 53, "macro", "word_drill_ang4.png"},
          Shot{DrillCode::Ру4, russianPhrases(), 4, "в кабинете", "word_drill_rus5.png"}}) {
        show(shot.drill, 5);
        start(shot.list, {shot.number});
        // Puts the unfinished text in directly, so the picture does not depend on the active
        // layout or on key handling.
        box()->setText(QString::fromUtf8(shot.typed));
        const QImage image = stack.grab().toImage();
        EXPECT_EQ(image.size(), QSize(1024, 768));
        EXPECT_TRUE(image.save(folder + "/" + shot.file)) << shot.file;
        // The picture is the running drill: its "Результат" button where it is, in its colour.
        const auto* result = screen->findChild<QWidget*>(QStringLiteral("Command1"));
        // Stops the test here, since the next check needs the button.
        ASSERT_NE(result, nullptr);
        EXPECT_GT(shareInItsColour(image, &stack, result), 0.5) << shot.file;
    }
}

}  // namespace

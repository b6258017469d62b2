#include "results/results_screen.h"

#include "app/screen_stack.h"
#include "core/controls.h"
#include "core/screen_roles.h"
#include "core/session.h"
#include "input/cp1251.h"
#include "message_answerer.h"
#include "qstring_printer.h"
#include "results/listening_socket.h"
#include "results/results_file.h"
#include "results/service_results_writer.h"
#include "tally.h"
#include "test_platform.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The title screen as the results screen sees it: a minutes field.
class FakeTitle : public Screen, public TitleFields {
public:
    explicit FakeTitle(ScreenStack& stack) : Screen(stack, ScreenId::Титул) {}
    // The screen offers itself as the minutes field's owner, so a request to focus that field ends
    // in the counter below.
    TitleFields* titleFields() override { return this; }
    void focusMinutesField() override { ++minutesFocused; }
    void clearMinutesField() override {}

    int minutesFocused = 0;
};

// A pupil who ran every drill once, and what the teacher's file and the printout hold for her,
// written out in full: each drill's line has its own spacing, in the file and on paper.
const std::vector<std::pair<DrillCode, Итог>> everyDrill{
    {DrillCode::Ру1, tally(40, 2, 95, 25)}, {DrillCode::Ру2, tally(25, 3, 120, 12)},
    {DrillCode::Ру3, tally(40, 9, 300, 8)}, {DrillCode::Ру4, tally(3, 0, 90, 2)},
    {DrillCode::Ан1, tally(1, 2, 3, 4)},    {DrillCode::Ан2, tally(7, 0, 61, 6)},
    {DrillCode::Ан3, tally(12, 0, 60, 12)},
};

// The file is compared byte for byte, so the entry is encoded in cp1251 with CRLF line ends and
// opens with an empty line. Ру3, Ру4 and Ан3 have no error count: the 9 errors in tally(40, 9,
// 300, 8) appear nowhere in the line for Ру3.
QByteArray expectedFileEntry()
{
    QByteArray bytes;
    cp1251::encode(QStringLiteral("\r\n"
                                  "14.12.2009 9:05:30Петрова\r\n"
                                  " Ру1: зн 40 ош 2 вр 95 сек, скор 25 зн / мин;\r\n"
                                  " Ру2: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;\r\n"
                                  " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   \r\n"
                                  " Ру4: фр 3 вр 90 сек, скор 2 фр / мин;   \r\n"
                                  " Ан1: зн 1 ош 2 вр 3 сек, скор 4 зн / мин;\r\n"
                                  " Ан2: зн 7 ош 0 вр 61 сек, скор 6 зн / мин;\r\n"
                                  " Ан3: сл 12 вр 60 сек, скор 12 сл / мин;   \r\n"),
                   bytes);
    return bytes;
}

// The figures are those of the file, but the spacing is not: Ру1 is indented by four spaces and
// the other drills by three, and the last line has no semicolon. The comparison is exact, so
// trailing spaces count too.
const QStringList expectedPrintout{
    QStringLiteral("     Результаты работы на клавиатурном тренажёре"),
    QStringLiteral("     14.12.2009 9:05:30Петрова"),
    QStringLiteral("    Ру1: зн 40 ош 2 вр 95 сек, скор 25 зн / мин;   "),
    QStringLiteral("   Ру2: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;     "),
    QStringLiteral("   Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   "),
    QStringLiteral("   Ру4: фр 3 вр 90 сек, скор 2 фр / мин;   "),
    QStringLiteral("   Ан1: зн 1 ош 2 вр 3 сек, скор 4 зн / мин;   "),
    QStringLiteral("   Ан2: зн 7 ош 0 вр 61 сек, скор 6 зн / мин; "),
    QStringLiteral("   Ан3: сл 12 вр 60 сек, скор 12 сл / мин"),
};

class ResultsScreenTest : public testing::Test {
protected:
    ResultsScreenTest()
    {
        сеанс.фамилия = QStringLiteral("Петрова");
        for (const auto& [code, итог] : everyDrill) {
            сеанс[code] = итог;
        }
        stack.registerScreen(ScreenId::Титул, [](ScreenStack& s) { return new FakeTitle(s); });
        stack.registerScreen(ScreenId::Рез, [this](ScreenStack& s) {
            // The writer is looked up when the screen is made, not when it is registered, which
            // lets a test replace it after this constructor has run.
            return new Рез(s,
                           writer != nullptr ? writer : std::make_shared<ResultsFile>(resultsPath));
        });
        stack.coverDisplay();
        stack.show();
        title = dynamic_cast<FakeTitle*>(stack.showScreen(ScreenId::Титул));
    }

    // Calling it again shows the screen anew, which is how the tests make it take up a changed
    // session.
    Рез* showResults() { return dynamic_cast<Рез*>(stack.showScreen(ScreenId::Рез)); }

    template <class Control = QWidget>
    Control* control(const QString& name) const
    {
        // Gives nullptr until the results screen has been made, and for a name or type that does
        // not match. text() and visible() use the result at once, so call them only after
        // showResults() and with an existing name.
        Screen* screen = stack.existing(ScreenId::Рез);
        return screen == nullptr ? nullptr : screen->findChild<Control*>(name);
    }
    QString text(const QString& name) const { return control<QLabel>(name)->text(); }
    bool visible(const QString& name) const { return control(name)->isVisible(); }

    void click(const QString& name)
    {
        auto* button = control<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // Only visibility is demanded, not that the button is enabled, because the surname lock
        // test presses a disabled one. A failed assertion here leaves click() but not the test
        // that called it.
        ASSERT_TRUE(button->isVisible()) << name.toStdString() << " is hidden";
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QByteArray resultsFileContents() const
    {
        QFile file(resultsPath);
        // A file that was never written reads as empty, which cannot equal an expected entry.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // Needs folder to be initialised first. The учитель subfolder is not created here, so an entry
    // can only appear if the writer makes the folder itself.
    QString resultsPath = folder.filePath(QStringLiteral("учитель/Трен.txt"));
    std::shared_ptr<const ResultsWriter> writer;  // the trainer's own file when not set
    TestPlatform platform;
    Сеанс сеанс;
    // Its initialiser takes the session and the platform, so both are declared above it and are
    // destroyed after it.
    ScreenStack stack{сеанс, platform};
    FakeTitle* title = nullptr;
};

TEST_F(ResultsScreenTest, ExitAppendsTheRunThenAsksThenConfirmsThenPrintsAndEnds)
{
    showResults();
    EXPECT_TRUE(visible(QStringLiteral("В_начало")));
    EXPECT_TRUE(visible(QStringLiteral("Выход")));
    for (const char* hidden : {"Хотите", "Да", "Нет", "ОК", "Image1", "Image2"}) {
        EXPECT_FALSE(visible(QString::fromUtf8(hidden))) << hidden;
    }
    platform.clearCalls();

    click(QStringLiteral("Выход"));
    // The run is already in the file when the question appears, so the answer about printing
    // cannot lose it.
    EXPECT_EQ(resultsFileContents(), expectedFileEntry());
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("sound:click2")});
    EXPECT_FALSE(visible(QStringLiteral("В_начало")));
    EXPECT_FALSE(visible(QStringLiteral("Выход")));
    EXPECT_EQ(text(QStringLiteral("Хотите")), QStringLiteral("Хотите напечатать результаты?"));
    EXPECT_TRUE(visible(QStringLiteral("Хотите")));
    EXPECT_TRUE(visible(QStringLiteral("Да")));
    EXPECT_TRUE(visible(QStringLiteral("Нет")));
    EXPECT_FALSE(visible(QStringLiteral("ОК")));

    click(QStringLiteral("Да"));
    EXPECT_EQ(text(QStringLiteral("Хотите")),
              QStringLiteral("Вставьте в принтер лист А5 и подтвердите печать"));
    // Да gives way to ОК while Нет stays, so the pupil can still refuse after being asked for
    // paper.
    EXPECT_FALSE(visible(QStringLiteral("Да")));
    EXPECT_TRUE(visible(QStringLiteral("ОК")));
    EXPECT_TRUE(visible(QStringLiteral("Нет")));

    platform.clearCalls();
    click(QStringLiteral("ОК"));
    // The list was cleared just before the press, so it proves the order as well: the printout
    // comes before the end, with no click sound in between.
    EXPECT_EQ(platform.calls, QStringList({QStringLiteral("print"), QStringLiteral("end")}))
        << "printed, then ended at once, without a sound";
    EXPECT_EQ(platform.printedLines, expectedPrintout);
    EXPECT_EQ(resultsFileContents(), expectedFileEntry()) << "printing adds nothing to the file";
}

TEST_F(ResultsScreenTest, NoEndsTheProgramOnTheThirdTickOfAOneSecondTimer)
{
    Рез* рез = showResults();
    click(QStringLiteral("Выход"));
    platform.clearCalls();
    click(QStringLiteral("Нет"));
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("sound:спасибо")});
    auto* timer = рез->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    // The ticks are delivered by hand, so the test need not wait three seconds. Two of them leave
    // the program running and the third ends it and stops the timer.
    рез->Timer1_Timer();
    рез->Timer1_Timer();
    EXPECT_FALSE(platform.ended);
    рез->Timer1_Timer();
    EXPECT_TRUE(platform.ended);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(ResultsScreenTest, APrinterThatFailsIsToldAndTheProgramStillEnds)
{
    platform.printOutcome = {false, QStringLiteral("Принтер «Кабинет» не принимает лист А5.")};
    showResults();
    click(QStringLiteral("Выход"));
    click(QStringLiteral("Да"));
    // Has to exist before the press, because the message comes up while the click is still being
    // handled.
    MessageAnswerer pupil;
    click(QStringLiteral("ОК"));
    // The printer's own words must reach the pupil unchanged, and only once.
    EXPECT_EQ(pupil.messages, QStringList{platform.printOutcome.message});
    EXPECT_TRUE(platform.ended);
}

TEST_F(ResultsScreenTest, AFileThatCannotBeWrittenIsToldAndThePrintQuestionFollows)
{
    // A file stands where the teacher's folder should be: nobody, root included, can write.
    QFile blocker(folder.filePath(QStringLiteral("учитель")));
    // Opening and closing leaves an empty file under the folder's name, so the path to the results
    // file leads through something that is not a folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    showResults();
    MessageAnswerer pupil;
    click(QStringLiteral("Выход"));
    ASSERT_EQ(pupil.messages.size(), 1);
    // The message has to name the full path in quotation marks, so the teacher can tell which
    // place is blocked.
    EXPECT_TRUE(pupil.messages[0].contains(QStringLiteral("«%1»").arg(resultsPath)))
        << pupil.messages[0].toStdString();
    EXPECT_TRUE(pupil.messages[0].contains(QStringLiteral("вместо папки стоит файл")));
    EXPECT_TRUE(visible(QStringLiteral("Да")));
    EXPECT_TRUE(visible(QStringLiteral("Нет")));
    EXPECT_FALSE(platform.ended);

    click(QStringLiteral("Да"));
    click(QStringLiteral("ОК"));
    EXPECT_EQ(platform.printedLines, expectedPrintout) << "the pupil can still print the run";
}

// An installed trainer whose results service takes the connection and never answers: the pupil
// is told once the wait is over, and the printout is still offered.
TEST_F(ResultsScreenTest, ASilentResultsServiceIsToldAndThePrintQuestionFollows)
{
    const QString socketPath = folder.filePath(QStringLiteral("results.socket"));
    QString problem;
    // The socket listens but nobody accepts. The system still completes the connection from its
    // queue, so the writer connects and then waits for an answer that never comes.
    const int silent = listening_socket::listenAt(socketPath, problem);
    ASSERT_GE(silent, 0) << problem.toStdString();
    // The short wait keeps the test quick and shows up in the message as «за 2 с». The writer is
    // set before showResults(), since the screen receives it when it is made.
    writer = std::make_shared<ServiceResultsWriter>(
        socketPath, QStringLiteral("/var/lib/tapotop/Трен.txt"), std::chrono::seconds(2));

    showResults();
    MessageAnswerer pupil;
    click(QStringLiteral("Выход"));
    ::close(silent);
    ASSERT_EQ(pupil.messages.size(), 1);
    EXPECT_EQ(pupil.messages[0],
              QStringLiteral("Результаты не записаны в файл «/var/lib/tapotop/Трен.txt»: служба "
                             "записи не ответила за 2 с. Сообщите об этом учителю."));
    EXPECT_TRUE(visible(QStringLiteral("Хотите")));
    click(QStringLiteral("Да"));
    click(QStringLiteral("ОК"));
    EXPECT_EQ(platform.printedLines, expectedPrintout);
    // Failing to write the results does not keep the program from printing and ending as usual.
    EXPECT_TRUE(platform.ended);
}

TEST_F(ResultsScreenTest, GreetingUsesTheRegisteredSurnameAndItsEnding)
{
    showResults();
    // The two spaces before the surname belong to the expected text. The ending follows the
    // surname: Петрова is greeted with Уважаемая, Петров below with Уважаемый.
    EXPECT_EQ(text(QStringLiteral("Label1")), QStringLiteral("Уважаемая  Петрова!"));
    for (DrillCode code : allDrills) {
        // A drill's name is also the object name of the label that shows its line.
        EXPECT_TRUE(text(drillName(code)).isEmpty()) << "no drill has written its line yet";
    }

    сеанс.фамилия = QStringLiteral("Петров");
    showResults();
    // The greeting is worked out at each showing, not once when the screen is made.
    EXPECT_EQ(text(QStringLiteral("Label1")), QStringLiteral("Уважаемый  Петров!"));
}

TEST_F(ResultsScreenTest, BackToTheTitleClearsTheVerdictKeepsTheLinesAndLocksTheSurname)
{
    сеанс.результаты.line(DrillCode::Ру2) = QStringLiteral("Русский, 2 уровень, к-во знаков 25");
    сеанс.результаты.verdict = Verdict::Good;
    Рез* рез = showResults();
    EXPECT_EQ(text(QStringLiteral("Оценка")),
              QStringLiteral("Неплохо, но не надо успокаиваться на до\u0063тигнутом!"));
    EXPECT_TRUE(visible(QStringLiteral("Image1")));
    сеанс.результаты.verdict = Verdict::Poor;
    showResults();
    EXPECT_EQ(text(QStringLiteral("Оценка")), QStringLiteral("Неважно, надо ещё потренироваться!"));
    // The verdict picks the picture as well as the words: Good shows Image1 and Poor shows Image2.
    EXPECT_TRUE(visible(QStringLiteral("Image2")));
    platform.clearCalls();

    click(QStringLiteral("В_начало"));
    EXPECT_EQ(platform.calls, QStringList{QStringLiteral("sound:click2")});
    EXPECT_EQ(title->minutesFocused, 1);
    EXPECT_EQ(stack.topmost(), title);
    EXPECT_TRUE(text(QStringLiteral("Оценка")).isEmpty());
    // isVisibleTo() asks whether the picture itself is hidden within the screen, so the answer
    // would not change if the whole screen were hidden.
    EXPECT_FALSE(control(QStringLiteral("Image1"))->isVisibleTo(рез));
    EXPECT_FALSE(control(QStringLiteral("Image2"))->isVisibleTo(рез));
    // Only the verdict is cleared; the line of a finished drill has to survive the way back to the
    // title.
    EXPECT_EQ(text(QStringLiteral("Ру2")), QStringLiteral("Русский, 2 уровень, к-во знаков 25"));
    EXPECT_EQ(сеанс.возврат, 1);
    // isVisible() is true only if the parents are visible too, so this also shows that the results
    // screen stays open beneath the title.
    EXPECT_TRUE(visible(QStringLiteral("В_начало"))) << "the buttons stay as they were";
}

TEST_F(ResultsScreenTest, TheSurnameLockStaysUntilThePupilLeaves)
{
    Рез* рез = showResults();
    click(QStringLiteral("В_начало"));
    // The title screen saw the surname change after the return: it records the lock.
    сеанс.результаты.surnameLocked = true;
    showResults();
    auto* label1 = control<QLabel>(QStringLiteral("Label1"));
    // The lock message takes the place of the greeting in the same label, which also turns opaque
    // with a red background.
    EXPECT_EQ(label1->text(), QStringLiteral("Нужно выйти из программы и зайти снова!"));
    EXPECT_TRUE(controls::isOpaque(label1));
    EXPECT_EQ(controls::backColour(label1), QColor(255, 0, 0));
    EXPECT_EQ(controls::textColour(label1), QColor(Qt::black));
    EXPECT_FALSE(control(QStringLiteral("В_начало"))->isEnabled());

    showResults();
    EXPECT_EQ(label1->text(), QStringLiteral("Нужно выйти из программы и зайти снова!"))
        << "showing the screen again keeps the lock message";
    click(QStringLiteral("В_начало"));
    // The press goes to a visible but disabled button, so the results screen must remain on top.
    EXPECT_EQ(stack.topmost(), рез) << "a disabled button leads nowhere";

    // Leaving is the one way on from the lock, so Выход has to keep working and still write the
    // run.
    click(QStringLiteral("Выход"));
    EXPECT_TRUE(visible(QStringLiteral("Да")));
    EXPECT_EQ(resultsFileContents(), expectedFileEntry());
}

TEST_F(ResultsScreenTest, ActivationPlacesTheControlsFromTheScreenSize)
{
    сеанс.результаты.verdict = Verdict::Good;
    // A long line written just before the first showing is centred on its own width.
    сеанс.результаты.line(DrillCode::Ру2) = QStringLiteral(
        "Язык рус., уровень 2, к-во знаков 1250, к-во ошибок 31, время 10 мин, скорость 125");
    showResults();
    auto pos = [this](const char* name) { return control(QString::fromUtf8(name))->pos(); };
    // 1024 × 768 pixels at 15 twips a pixel.
    EXPECT_EQ(pos("Выход"), QPoint(819, 691));
    // The places are shares of the screen: a quarter of 1024 is 256, and nine tenths of 768 is
    // 691.2, rounded to 691.
    EXPECT_EQ(pos("В_начало"), QPoint(256, 691));
    // Centred in twips and then turned into pixels: (15360 - 3852) * 0.5 = 5754, and 5754 / 15 =
    // 383.6, so x is 384.
    EXPECT_EQ(pos("Label2"), QPoint(qRound((15360 - 3852) * 0.5 / 15), 168));
    EXPECT_EQ(pos("Image1"), QPoint(qRound((15360 - 1788) * 0.04 / 15), 264));

    const QWidget* label2 = control(QStringLiteral("Label2"));
    // Carries the bottom edge of the control above. Each line should start 100 twips, about 6.7
    // pixels, below it; reading the real edge every time keeps rounding from adding up over the
    // seven lines.
    int top = label2->y() + label2->height();
    for (DrillCode code : allDrills) {
        const QWidget* line = control(drillName(code));
        EXPECT_NEAR(line->y(), top + 100 / 15.0, 1.0) << drillName(code).toStdString();
        EXPECT_NEAR(line->x() + line->width() / 2.0, 512, 1.0);
        top = line->y() + line->height();
    }
    const QWidget* greeting = control(QStringLiteral("Label1"));
    EXPECT_NEAR(greeting->x() + greeting->width() / 2.0, 512, 1.0);
    const QWidget* оценка = control(QStringLiteral("Оценка"));
    EXPECT_NEAR(оценка->x() + оценка->width() / 2.0, 512, 1.0);
    // After the loop, top is the bottom of the last drill line, and the verdict starts a tenth of
    // the screen height, 76.8 pixels, below it.
    EXPECT_NEAR(оценка->y(), top + 768 * 0.1, 1.0);
    const QWidget* хотите = control(QStringLiteral("Хотите"));
    // The question leaves room for the verdict: 153.6 pixels below the last line, plus the
    // verdict's own height.
    EXPECT_NEAR(хотите->y(), top + 768 * 0.2 + оценка->height(), 1.0);
    // The two answers share a row and span the question: Да starts at its left edge and Нет ends
    // at its right.
    EXPECT_EQ(pos("Да").x(), хотите->x());
    EXPECT_EQ(pos("Да").y(), pos("Нет").y());
    EXPECT_NEAR(pos("Нет").x() + control(QStringLiteral("Нет"))->width(),
                хотите->x() + хотите->width(), 1.0);
}

struct ButtonCase {
    const char* name;
    const char* caption;
    QSize pixels;
    QColor colour;
    double points;
    bool bold;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ButtonCase. A failing case is then reported by its button's name instead of raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// testing::Test base beside the one the fixture already has.
class ResultsButtons : public ResultsScreenTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultsButtons, LookAsDesigned)
{
    // Да, Нет and ОК are still hidden at this point; control() finds them all the same, and their
    // looks do not depend on being shown.
    showResults();
    const ButtonCase& c = GetParam();
    auto* button = control<QPushButton>(QString::fromUtf8(c.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(button->accessibleDescription(), QString::fromUtf8(c.name));
    EXPECT_EQ(button->size(), c.pixels);
    EXPECT_EQ(controls::backColour(button), c.colour);
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), c.points);
    EXPECT_EQ(button->font().bold(), c.bold);
    // The caption stays whole beside the picture, inside the raised edge.
    const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // Three pixels are kept free on each side, so a button 73 pixels wide without a picture has 67
    // left for its caption. A picture takes its own width and 4 pixels more.
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + picture + 2 * 3,
              button->width());
}

// No name generator is given, so the cases are numbered and the Cyrillic button names never have
// to serve as test names.
INSTANTIATE_TEST_SUITE_P(All, ResultsButtons,
                         testing::ValuesIn(std::vector<ButtonCase>{
                             {"В_начало", "В начало", {113, 31}, QColor(255, 255, 0), 13.5, false},
                             {"Выход", "Выход", {73, 31}, QColor(192, 192, 0), 13.5, false},
                             {"Да", "Да", {49, 33}, QColor(255, 128, 0), 12, true},
                             {"Нет", "Нет", {41, 33}, QColor(255, 255, 0), 12, true},
                             {"ОК", "ОК", {49, 33}, QColor(255, 128, 128), 12, true},
                         }));

}  // namespace

/*
 * Pins down the exact text of the results: single drill lines, the whole entry for the file, the
 * printout and the greeting. Drill lines are compared in their file and printed forms side by
 * side, because the two differ in spaces and punctuation. Entry tests start from one prepared run
 * and a fixed time, and compare the file form as cp1251 bytes and the printed form as a list of
 * strings. The surname gets tests of its own, since it is the part a pupil types freely.
 */
#include "results/results_text.h"

#include "input/cp1251.h"

#include "qstring_printer.h"
#include "tally.h"

#include <gtest/gtest.h>

namespace {

using namespace results_text;

// The numbers in итог are given in the order count, errors, seconds, speed. Both expected lines
// are UTF-8 and are decoded before the comparison.
struct LineCase {
    DrillCode code;
    Итог итог;
    const char* fileLine;
    const char* printedLine;
};

// GoogleTest finds this overload through the type's namespace and shows the file line when a case
// fails, instead of a dump of the structure's bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.fileLine;
}

class DrillLine : public testing::TestWithParam<LineCase> {};

TEST_P(DrillLine, IsWrittenCharacterForCharacter)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(fileDrillLine(c.code, c.итог), QString::fromUtf8(c.fileLine));
    EXPECT_EQ(printedDrillLine(c.code, c.итог), QString::fromUtf8(c.printedLine));
}

// The speed is printed as stored, not worked out: the Ан1 case has 1 sign in 3 seconds and still
// shows 4. In the Ру3 case the 9 errors must not appear anywhere. Spaces around the printed lines
// differ from drill to drill, four before and three after for Ру1 but three before and five after
// for Ру2, so they cannot be evened out without breaking cases here.
INSTANTIATE_TEST_SUITE_P(
    EveryDrill, DrillLine,
    testing::ValuesIn(std::vector<LineCase>{
        {DrillCode::Ру1, tally(25, 3, 120, 12), " Ру1: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;",
         "    Ру1: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;   "},
        {DrillCode::Ру2, tally(7, 0, 61, 6), " Ру2: зн 7 ош 0 вр 61 сек, скор 6 зн / мин;",
         "   Ру2: зн 7 ош 0 вр 61 сек, скор 6 зн / мин;     "},
        // Word and phrase lines have no error count and end with three spaces in the file.
        {DrillCode::Ру3, tally(40, 9, 300, 8), " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   ",
         "   Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   "},
        {DrillCode::Ру4, tally(3, 0, 90, 2), " Ру4: фр 3 вр 90 сек, скор 2 фр / мин;   ",
         "   Ру4: фр 3 вр 90 сек, скор 2 фр / мин;   "},
        {DrillCode::Ан1, tally(1, 2, 3, 4), " Ан1: зн 1 ош 2 вр 3 сек, скор 4 зн / мин;",
         "   Ан1: зн 1 ош 2 вр 3 сек, скор 4 зн / мин;   "},
        {DrillCode::Ан2, tally(32767, 32767, 32767, 32767),
         " Ан2: зн 32767 ош 32767 вр 32767 сек, скор 32767 зн / мин;",
         "   Ан2: зн 32767 ош 32767 вр 32767 сек, скор 32767 зн / мин; "},
        // The printed English word line alone has no semicolon.
        {DrillCode::Ан3, tally(12, 0, 60, 12), " Ан3: сл 12 вр 60 сек, скор 12 сл / мин;   ",
         "   Ан3: сл 12 вр 60 сек, скор 12 сл / мин"},
        // A negative number takes the place of the sign space, the bottom value included.
        {DrillCode::Ру1, tally(5, -3, -32768, -1), " Ру1: зн 5 ош-3 вр-32768 сек, скор-1 зн / мин;",
         "    Ру1: зн 5 ош-3 вр-32768 сек, скор-1 зн / мин;   "},
    }));

// A pupil who did some drills: Ру2 and Ан3 counted, Ру1 only had errors, Ру4 was never run.
class EntryTest : public testing::Test {
protected:
    EntryTest()
    {
        сеанс.фамилия = QStringLiteral("Петрова");
        // Fourteen errors and 30 seconds, but a count of zero: this drill must stay out of both
        // the file entry and the printout.
        сеанс[DrillCode::Ру1] = tally(0, 14, 30, 0);
        сеанс[DrillCode::Ру2] = tally(25, 3, 120, 12);
        сеанс[DrillCode::Ан3] = tally(12, 0, 60, 12);
    }

    // GoogleTest builds a new fixture for each test, so a test may change the surname here without
    // affecting the others.
    Сеанс сеанс;
    // The one-digit hour shows that hours are written without a leading zero, while minutes keep
    // theirs.
    QDateTime when{QDate(2009, 12, 14), QTime(9, 5, 30)};
};

TEST_F(EntryTest, FileEntryListsOnlyDrillsThatCountedInCp1251WithCrLf)
{
    QByteArray want;
    ASSERT_TRUE(cp1251::encode(QStringLiteral("\r\n"
                                              "14.12.2009 9:05:30Петрова\r\n"
                                              " Ру2: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;\r\n"
                                              " Ан3: сл 12 вр 60 сек, скор 12 сл / мин;   \r\n"),
                               want));
    EXPECT_EQ(fileEntry(сеанс, when), want);
    // Two bytes of line end and 18 of date and time put the surname's first letter at offset 20,
    // with no space before it.
    EXPECT_EQ(static_cast<unsigned char>(fileEntry(сеанс, when).at(20)), 0xCF) << "П in cp1251";
}

TEST_F(EntryTest, PrintoutHasHeadingSurnameLineAndDrillLinesOnly)
{
    EXPECT_EQ(printoutLines(сеанс, when),
              QStringList({
                  QStringLiteral("     Результаты работы на клавиатурном тренажёре"),
                  QStringLiteral("     14.12.2009 9:05:30Петрова"),
                  QStringLiteral("   Ру2: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;     "),
                  QStringLiteral("   Ан3: сл 12 вр 60 сек, скор 12 сл / мин"),
              }));
}

TEST_F(EntryTest, NoDrillsAndEmptySurnameLeaveTheDateLineAlone)
{
    // A default run has neither a surname nor a counted drill, yet the date line is still written,
    // and the printout keeps its heading.
    Сеанс nobody;
    EXPECT_EQ(fileEntry(nobody, when), QByteArray("\r\n14.12.2009 9:05:30\r\n"));
    EXPECT_EQ(printoutLines(nobody, when),
              QStringList({QStringLiteral("     Результаты работы на клавиатурном тренажёре"),
                           QStringLiteral("     14.12.2009 9:05:30")}));
}

TEST_F(EntryTest, MidnightWritesTheDateAloneAndOneSecondLaterTheTime)
{
    const QDate day(2009, 3, 1);
    EXPECT_EQ(dateTimeText(QDateTime(day, QTime(0, 0))), QStringLiteral("01.03.2009"));
    // Milliseconds do not count: 0:00:00.999 is still midnight and gives the date alone, and the
    // time appears from 0:00:01 on.
    EXPECT_EQ(dateTimeText(QDateTime(day, QTime(0, 0, 0, 999))), QStringLiteral("01.03.2009"));
    EXPECT_EQ(dateTimeText(QDateTime(day, QTime(0, 0, 1))), QStringLiteral("01.03.2009 0:00:01"));
    EXPECT_EQ(dateTimeText(QDateTime(day, QTime(23, 59, 59))),
              QStringLiteral("01.03.2009 23:59:59"));
    // With the time left out, the surname follows the year directly.
    EXPECT_TRUE(fileEntry(сеанс, QDateTime(day, QTime(0, 0))).startsWith("\r\n01.03.2009\xCF"));
}

TEST_F(EntryTest, ControlCharactersInTheSurnameCannotForgeALine)
{
    сеанс.фамилия = QStringLiteral("Иванов\r\n Ру1: зн 999\tX\u2028");
    const QByteArray entry = fileEntry(сеанс, when);
    // A line end kept from the surname would make this five and put a drill line of the pupil's
    // own making into the file.
    EXPECT_EQ(entry.count("\r\n"), 4) << "empty line, date line, two drill lines";
    // Each control character becomes one space, so CR, LF and the space typed after them leave
    // three before Ру1. The tab turns into one space, and the line separator into the one at the
    // end.
    EXPECT_EQ(printoutLines(сеанс, when).at(1),
              QStringLiteral("     14.12.2009 9:05:30Иванов   Ру1: зн 999 X "));
}

TEST_F(EntryTest, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    сеанс.фамилия = QStringLiteral("Ǆуров");
    // The first letter is a single character that cp1251 lacks, so it costs one question mark, and
    // the four letters after it keep their own bytes.
    EXPECT_TRUE(fileEntry(сеанс, when).contains(QByteArray("9:05:30?\xF3\xF0\xEE\xE2\r\n")));
}

struct GreetingCase {
    const char* фамилия;
    const char* greeting;
};

void PrintTo(const GreetingCase& c, std::ostream* os)
{
    *os << c.фамилия;
}

class Greeting : public testing::TestWithParam<GreetingCase> {};

TEST_P(Greeting, EndingFollowsTheLastSmallLetter)
{
    EXPECT_EQ(greeting(QString::fromUtf8(GetParam().фамилия)),
              QString::fromUtf8(GetParam().greeting));
}

// A final small "а" or "я" gives the feminine form and everything else the masculine one,
// including capitals, a Latin ending and an empty surname. The two spaces after the first word are
// part of the expected text.
INSTANTIATE_TEST_SUITE_P(Surnames, Greeting,
                         testing::ValuesIn(std::vector<GreetingCase>{
                             {"Петрова", "Уважаемая  Петрова!"},
                             {"Зоя", "Уважаемая  Зоя!"},
                             {"Петров", "Уважаемый  Петров!"},
                             {"ПЕТРОВА", "Уважаемый  ПЕТРОВА!"},
                             {"Илья Я", "Уважаемый  Илья Я!"},
                             {"Petrova", "Уважаемый  Petrova!"},  // a Latin a is not "а"
                             {"", "Уважаемый  !"},
                         }));

}  // namespace

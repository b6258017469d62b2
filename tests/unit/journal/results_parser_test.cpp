/*
 * Runs Windows-1251 byte strings through parseResults and compares the outcome with expected text.
 * Sample lines are kept as UTF-8 literals, joined into entries by entry() and turned into bytes by
 * text(). cases() pairs such input with the entries to be read and the lines to be listed as
 * unread, and the parameterised test checks both lists. Two separate tests cover byte offsets and
 * progress reports, which the line-numbered texts do not show.
 */
#include "journal/results_parser.h"

#include "parsed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Spacing is part of the format under test. Lines with an error count (ош) end at the semicolon,
// those without one end in three more spaces, and a case below expects a line lacking those spaces
// to be refused.
const std::string ру1 = " Ру1: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;";
const std::string ру2 = " Ру2: зн 7 ош 0 вр 61 сек, скор 6 зн / мин;";
const std::string ру3 = " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   ";
const std::string ру4 = " Ру4: фр 3 вр 90 сек, скор 2 фр / мин;   ";
const std::string ан1 = " Ан1: зн 1 ош 2 вр 3 сек, скор 4 зн / мин;";
// 32767 is the largest signed 16-bit value and must still be read; a case below has 32768 refused.
const std::string ан2 = " Ан2: зн 32767 ош 32767 вр 32767 сек, скор 32767 зн / мин;";
const std::string ан3 = " Ан3: сл 12 вр 60 сек, скор 12 сл / мин;   ";
// The surname follows the seconds with no separator, so the parser has to find by itself where the
// time ends.
const std::string петрова = "14.12.2009 9:05:30Петрова";
const std::string сидоров = "15.12.2009 10:00:00Сидоров";

// Expected lines are numbered from 1, and an entry carries the number of the line it starts on.
// After the date and surname each drill gives units, errors, seconds and speed, so ру1 becomes
// "Ру1 25 3 120 12"; a drill without an error count shows "-" in that place.
struct ParseCase {
    const char* name;
    QByteArray bytes;
    Lines entries;
    Lines unread;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name on
// failure instead of dumping the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

// Goes through a C string, so a NUL inside the text would end it early. Cases that need raw bytes,
// such as \x98, add them outside this call.
QByteArray text(const std::string& utf8)
{
    return cp1251Bytes(utf8.c_str());
}

// One entry as the trainer writes it: the empty line, the date line, the drill lines.
std::string entry(const std::string& dateLine, const Lines& drills = {})
{
    std::string result = "\r\n" + dateLine + "\r\n";
    for (const std::string& drill : drills) {
        result += drill + "\r\n";
    }
    return result;
}

// An entry with one drill line the trainer could not have written: nothing of it is read.
ParseCase refusedDrillLine(const char* name, const std::string& line)
{
    // The date line is well formed here, yet it is expected among the unread lines too: one bad
    // drill line refuses the whole entry.
    return {name,
            text(entry(петрова, {line})),
            {},
            {"line 1: ", "line 2: " + петрова, "line 3: " + line}};
}

std::vector<ParseCase> cases()
{
    // Stops after the second bar, so a case can append its drills.
    const std::string петроваRead = "line 1: 14.12.2009 9:05:30|Петрова|";
    return {
        // What the trainer writes.
        {"every drill form",
         text(entry(петрова, {ру1, ру2, ру3, ру4, ан1, ан2, ан3})),
         {петроваRead + "Ру1 25 3 120 12, Ру2 7 0 61 6, Ру3 40 - 300 8, Ру4 3 - 90 2, "
                        "Ан1 1 2 3 4, Ан2 32767 32767 32767 32767, Ан3 12 - 60 12"},
         {}},
        {"midnight: the date alone",
         text(entry("14.12.2009Петрова", {ру2})),
         {"line 1: 14.12.2009 0:00:00|Петрова|Ру2 7 0 61 6"},
         {}},
        {"empty surname, no drills",
         text(entry("14.12.2009 23:59:59")),
         {"line 1: 14.12.2009 23:59:59||"},
         {}},
        {"surname with spaces",
         text(entry("01.09.2010 8:00:00Иванова Мария Ивановна ", {ру3})),
         {"line 1: 01.09.2010 8:00:00|Иванова Мария Ивановна |Ру3 40 - 300 8"},
         {}},
        {"negative numbers",
         text(entry(петрова, {" Ру1: зн 5 ош-3 вр-32768 сек, скор-1 зн / мин;"})),
         {петроваRead + "Ру1 5 -3 -32768 -1"},
         {}},
        {"bare LF line ends",
         text("\n14.12.2009Петрова\n" + ру2 + "\n"),
         {"line 1: 14.12.2009 0:00:00|Петрова|Ру2 7 0 61 6"},
         {}},
        {"Windows-1251 letters",
         text(entry("14.12.2009 9:05:30Ёлкина-Щукина ёжик", {ан3})),
         {"line 1: 14.12.2009 9:05:30|Ёлкина-Щукина ёжик|Ан3 12 - 60 12"},
         {}},
        {"two entries",
         text(entry(петрова, {ру1}) + entry(сидоров)),
         {петроваRead + "Ру1 25 3 120 12", "line 4: 15.12.2009 10:00:00|Сидоров|"},
         {}},
        {"empty file", QByteArray(), {}, {}},

        // Damaged or foreign input: listed, never guessed.
        {"entry cut at the end of the file",
         text("\r\n" + петрова + "\r\n Ру1: зн 25 ош"),
         {},
         {"line 1: ", "line 2: " + петрова, "line 3:  Ру1: зн 25 ош"}},
        {"cut line that swallowed the next entry's empty line",
         text("\r\n" + петрова + "\r\n Ру1: зн 2" + entry(сидоров, {ру3})),
         {"line 4: 15.12.2009 10:00:00|Сидоров|Ру3 40 - 300 8"},
         {"line 1: ", "line 2: " + петрова, "line 3:  Ру1: зн 2"}},
        {"entry cut in its date line",
         text("\r\n14.12.20" + entry(сидоров)),
         {"line 3: 15.12.2009 10:00:00|Сидоров|"},
         {"line 1: ", "line 2: 14.12.20"}},
        {"time cut short",
         text(entry("14.12.2009 9:05:3")),
         {},
         {"line 1: ", "line 2: 14.12.2009 9:05:3"}},
        {"last line without its line end",
         text("\r\n" + петрова + "\r\n" + ру1),
         {},
         {"line 1: ", "line 2: " + петрова, "line 3: " + ру1}},
        {"foreign text before an entry",
         text("Hello, world\r\n" + entry(сидоров)),
         {"line 2: 15.12.2009 10:00:00|Сидоров|"},
         {"line 1: Hello, world"}},
        {"control bytes and the unassigned code",
         QByteArray("\x01\x7f\x98\tx\r\n") + text(entry(сидоров)),
         {"line 2: 15.12.2009 10:00:00|Сидоров|"},
         {"line 1: \uFFFD\uFFFD\uFFFD\tx"}},
        {"unassigned code in a surname",
         text("\r\n15.12.2009 10:00:00") + "\x98\r\n",
         {},
         {"line 1: ", "line 2: 15.12.2009 10:00:00\uFFFD"}},
        {"drills out of order",
         text(entry(петрова, {ру2, ру1})),
         {},
         {"line 1: ", "line 2: " + петрова, "line 3: " + ру2, "line 4: " + ру1}},
        {"a drill twice",
         text(entry(петрова, {ру1, ру1})),
         {},
         {"line 1: ", "line 2: " + петрова, "line 3: " + ру1, "line 4: " + ру1}},
        refusedDrillLine("leading zero", " Ру1: зн 025 ош 3 вр 120 сек, скор 12 зн / мин;"),
        refusedDrillLine("minus zero", " Ру1: зн 25 ош-0 вр 120 сек, скор 12 зн / мин;"),
        refusedDrillLine("beyond 16 bits", " Ру1: зн 32768 ош 3 вр 120 сек, скор 12 зн / мин;"),
        refusedDrillLine("below 16 bits", " Ру1: зн 1 ош-32769 вр 120 сек, скор 12 зн / мин;"),
        refusedDrillLine("no units: such a drill is left out",
                         " Ру1: зн 0 ош 3 вр 120 сек, скор 0 зн / мин;"),
        refusedDrillLine("no sign position", " Ру1: зн25 ош 3 вр 120 сек, скор 12 зн / мин;"),
        refusedDrillLine("errors on a word drill",
                         " Ру3: сл 40 ош 1 вр 300 сек, скор 8 сл / мин;   "),
        refusedDrillLine("closing spaces missing", " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;"),
        refusedDrillLine("the printout's form",
                         "    Ру1: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;   "),
        {"hour with a leading zero",
         text(entry("14.12.2009 09:05:30Петрова")),
         {},
         {"line 1: ", "line 2: 14.12.2009 09:05:30Петрова"}},
        {"midnight written as a time",
         text(entry("14.12.2009 0:00:00Петрова")),
         {},
         {"line 1: ", "line 2: 14.12.2009 0:00:00Петрова"}},
        {"impossible date",
         text(entry("31.02.2009 9:05:30Петрова")),
         {},
         {"line 1: ", "line 2: 31.02.2009 9:05:30Петрова"}},
        {"stray empty line before an entry",
         text("\r\n" + entry(сидоров)),
         {"line 2: 15.12.2009 10:00:00|Сидоров|"},
         {"line 1: "}},
        {"stray CR inside a line",
         text("\r\n14.12.2009 9:05:30Пет\rрова\r\n"),
         {},
         {"line 1: ", "line 2: 14.12.2009 9:05:30Пет\uFFFDрова"}},
        {"entry followed at once by a date line",
         text(entry(петрова, {ру1}) + сидоров + "\r\n"),
         {"line 4: 15.12.2009 10:00:00|Сидоров|"},
         {"line 1: ", "line 2: " + петрова, "line 3: " + ру1}},
        // Its lines are listed as the editor that saved them meant them, not as mojibake.
        {"file converted to UTF-8",
         QByteArray::fromStdString(entry(петрова, {ру1})),
         {},
         {"line 1: ", "line 2: " + петрова, "line 3: " + ру1}},
    };
}

class ResultsParser : public testing::TestWithParam<ParseCase> {};

TEST_P(ResultsParser, ReadsWhatTheTrainerWritesAndListsTheRest)
{
    const ParseCase& c = GetParam();
    const ParsedResults parsed = parseResults(c.bytes);
    // Both comparisons are between ordered vectors, so a missing, extra or misplaced item fails as
    // well as a wrong text.
    EXPECT_EQ(describeAll(parsed.entries), c.entries);
    EXPECT_EQ(describeAll(parsed.unread), c.unread);
    EXPECT_EQ(gapsIn(parsed, c.bytes.size()), "");
}

// ValuesIn copies the vector, so the temporary from cases() may go. Tests are named by index under
// the prefix "Lines", so inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Lines, ResultsParser, testing::ValuesIn(cases()));

// Offsets and lengths count file bytes, not characters, and an entry's span takes in its empty
// line and its last line end. The second entry is 30 bytes: 2 + 19 for date and time + 7 for the
// surname + 2.
TEST(ResultsParserOffsets, EachEntryStartsAtItsEmptyLine)
{
    const QByteArray first = text(entry(петрова, {ру1}));
    const QByteArray second = text(entry(сидоров));
    const ParsedResults parsed = parseResults(first + second);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(parsed.entries.size(), 2U);
    EXPECT_EQ(parsed.entries[0].offset, 0);
    EXPECT_EQ(parsed.entries[0].length, first.size());
    EXPECT_EQ(parsed.entries[1].offset, first.size());
    EXPECT_EQ(parsed.entries[1].length, second.size());
}

TEST(ResultsParserProgress, EndsAtTheFileSize)
{
    QByteArray bytes;
    // An entry takes 122 bytes, which makes 610000 in all. The input has to be long enough for
    // parseResults to report at least twice.
    for (int i = 0; i < 5000; ++i) {
        bytes += text(entry(петрова, {ру1, ру3}));
    }
    std::vector<qint64> reports;
    // The parsed result is dropped on purpose; the callback's numbers are what is tested.
    parseResults(bytes, [&](qint64 done) { reports.push_back(done); });
    // Also keeps back() below from being called on an empty vector.
    ASSERT_GE(reports.size(), 2U);
    // Equal neighbours pass: progress may repeat a value but not go back.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), bytes.size());
}

}  // namespace

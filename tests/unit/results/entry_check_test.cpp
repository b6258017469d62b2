/*
 * Runs isWellFormedEntry over a table of byte strings and compares its verdict with the one
 * expected for each, printing the case's label when they differ.
 */
#include "results/entry_check.h"

#include <gtest/gtest.h>

namespace {

struct EntryCase {
    const char* what;
    QByteArray bytes;
    bool accepted;
};

class EntryCheck : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryCheck, AcceptsOnlyWhatTheTrainerWrites)
{
    EXPECT_EQ(isWellFormedEntry(GetParam().bytes), GetParam().accepted) << GetParam().what;
}

const QByteArray dateLine = "14.12.2009 9:05:30\xcf\xe5\xf2\xf0\xee\xe2\xe0\r\n";  // …Петрова

// Line counts include the empty first line and the date line: seven repeats make nine lines and
// pass, eight make ten and fail. The NUL case gives its length, 7, because the array would
// otherwise end at the NUL. Tests are named by index, as the labels contain spaces, which gtest
// names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryCheck,
    testing::ValuesIn(std::vector<EntryCase>{
        {"no drills", "\r\n" + dateLine, true},
        {"a drill line", "\r\n" + dateLine + " \xd0\xf3\x31: \xe7\xed 25 \r\n", true},
        {"nine lines", "\r\n" + dateLine + QByteArray("x\r\n").repeated(7), true},
        {"ten lines", "\r\n" + dateLine + QByteArray("x\r\n").repeated(8), false},
        {"no empty first line", dateLine, false},
        {"no line end at the end", "\r\n14.12.2009", false},
        {"a bare line feed", "\r\n" + dateLine + "x\ny\r\n", false},
        {"a bare carriage return", "\r\nx\ry\r\n", false},
        {"a tab", "\r\nx\ty\r\n", false},
        {"a NUL byte", QByteArray("\r\nx\0y\r\n", 7), false},
        {"escape sequence", "\r\n\x1b[2J\r\n", false},
        {"too long", "\r\n" + QByteArray(5000, 'x') + "\r\n", false},
        {"empty", "", false},
    }),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::to_string(info.index); });

}  // namespace

/*
 * Checks the pieces of the companion line that records who wrote a results entry: the surname
 * taken from the entry's bytes, the local time with its UTC offset, and the assembled line.
 * Entries are Windows-1251 bytes, while the finished line is UTF-8. A fixed time built by hand
 * keeps the expected strings independent of the clock and time zone.
 */
#include "results/audit_line.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

struct SurnameCase {
    const char* what;
    QByteArray entry;
    QString surname;
};

void PrintTo(const SurnameCase& c, std::ostream* os)
{
    *os << c.what << ": ";
    // Picks the overload for QByteArray by argument type, so this is not a recursive call.
    PrintTo(c.entry, os);
}

class SurnameInEntry : public testing::TestWithParam<SurnameCase> {};

TEST_P(SurnameInEntry, IsWhatFollowsTheDateAndTime)
{
    EXPECT_EQ(surnameInEntry(GetParam().entry), GetParam().surname) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurnameInEntry,
    testing::ValuesIn(std::vector<SurnameCase>{
        {"one-digit hour", "\r\n14.12.2009 9:05:30\xcf\xe5\xf2\xf0\xee\xe2\xe0\r\n x\r\n",
         QStringLiteral("Петрова")},
        {"two-digit hour", "\r\n14.12.2009 19:05:30\xcf\xe5\xf2\xf0\xee\xe2\xe0\r\n",
         QStringLiteral("Петрова")},
        {"midnight: the date alone", "\r\n14.12.2009\xcf\xe5\xf2\xf0\xee\xe2\xe0\r\n",
         QStringLiteral("Петрова")},
        {"no surname", "\r\n14.12.2009 9:05:30\r\n", QString()},
        {"a line that is no date line is given whole", "\r\nfake line\r\n",
         QStringLiteral("fake line")},
    }));

// The offset does not shift the clock fields: 9:05:30 stays local time whatever is passed.
std::tm fixedTime(long offsetSeconds)
{
    std::tm time{};
    time.tm_year = 2009 - 1900;
    // Months count from 0, so 11 is December.
    time.tm_mon = 11;
    time.tm_mday = 14;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 30;
    time.tm_gmtoff = offsetSeconds;
    return time;
}

TEST(LocalTimeText, GivesTheOffsetFromUtcWithItsSign)
{
    EXPECT_EQ(localTimeText(fixedTime(3 * 3600)), QStringLiteral("2009-12-14T09:05:30+03:00"));
    EXPECT_EQ(localTimeText(fixedTime(0)), QStringLiteral("2009-12-14T09:05:30+00:00"));
    // -12600 seconds must give -03:30: the sign belongs to the whole offset, and rounding the
    // hours down would give -04.
    EXPECT_EQ(localTimeText(fixedTime(-(3 * 3600 + 30 * 60))),
              QStringLiteral("2009-12-14T09:05:30-03:30"));
}

TEST(CompanionLine, HoldsSixTabSeparatedFieldsAndOneLineEnd)
{
    // 29 bytes: 2 + 10 for the date + 1 + 7 for the time + 7 + 2.
    const QByteArray entry = "\r\n14.12.2009 9:05:30\xcf\xe5\xf2\xf0\xee\xe2\xe0\r\n";
    EXPECT_EQ(
        companionLine(1234, entry.size(), fixedTime(3 * 3600), {1001, "petrova"}, entry),
        QStringLiteral("1234\t29\t2009-12-14T09:05:30+03:00\t1001\tpetrova\tПетрова\n").toUtf8());
}

TEST(CompanionLine, AnAccountWithoutLoginIsNamedByItsUserId)
{
    const QByteArray entry = "\r\n14.12.2009 9:05:30A\r\n";
    EXPECT_TRUE(companionLine(0, entry.size(), fixedTime(0), {64123, QString()}, entry)
                    .endsWith("\t64123\t64123\tA\n"));
}

TEST(CompanionLine, ControlCharactersCannotSplitAFieldOrTheLine)
{
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    const QByteArray entry =
        "\r\n14.12.2009 9:05:30A\tB\x7f"
        "C\r\n";
    const QByteArray line =
        companionLine(0, entry.size(), fixedTime(0), {7, QStringLiteral("lo\tg\nin\r")}, entry);
    EXPECT_TRUE(line.endsWith("\t7\tlo?g?in?\tA?B?C\n")) << line.toStdString();
    // Five tabs separate six fields, so none came from the login or surname.
    EXPECT_EQ(line.count('\t'), 5);
    EXPECT_EQ(line.count('\n'), 1);
}

}  // namespace

/*
 * Checks the Russian date sentence against a table of whole expected strings, then checks
 * separately that an invalid date gives empty text. Comparison is exact, so spacing, punctuation
 * and word endings all count.
 */
#include "screens/title/date_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The expected text is UTF-8 and begins with a space, which is part of the result.
struct DateCase {
    QDate date;
    const char* expected;
};

// Lets a failing case show its date as, for example, 2024-02-29 instead of a dump of the struct's
// bytes.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.date.toString(Qt::ISODate).toStdString();
}

class DateLine : public testing::TestWithParam<DateCase> {};

TEST_P(DateLine, SaysTheDateInWords)
{
    // The month stands in the genitive and the weekday in the nominative: 2009-11-09 gives "9
    // ноября" and "понедельник", with the day written as 9, not 09.
    EXPECT_EQ(dateLine(GetParam().date), QString::fromUtf8(GetParam().expected));
}

// Every month word and every weekday word appears once; single-digit days lose the zero.
INSTANTIATE_TEST_SUITE_P(Dates, DateLine,
                         testing::ValuesIn(std::vector<DateCase>{
                             {QDate(2009, 11, 9), " Сегодня 9 ноября 2009 года, понедельник"},
                             {QDate(2009, 12, 14), " Сегодня 14 декабря 2009 года, понедельник"},
                             {QDate(2009, 3, 1), " Сегодня 1 марта 2009 года, воскресенье"},
                             {QDate(2024, 1, 2), " Сегодня 2 января 2024 года, вторник"},
                             {QDate(2024, 2, 29), " Сегодня 29 февраля 2024 года, четверг"},
                             {QDate(2024, 4, 10), " Сегодня 10 апреля 2024 года, среда"},
                             {QDate(2024, 5, 31), " Сегодня 31 мая 2024 года, пятница"},
                             {QDate(2024, 6, 1), " Сегодня 1 июня 2024 года, суббота"},
                             {QDate(2024, 7, 20), " Сегодня 20 июля 2024 года, суббота"},
                             {QDate(2024, 8, 5), " Сегодня 5 августа 2024 года, понедельник"},
                             {QDate(2024, 9, 30), " Сегодня 30 сентября 2024 года, понедельник"},
                             {QDate(2024, 10, 3), " Сегодня 3 октября 2024 года, четверг"},
                         }));

TEST(DateLineInvalid, IsEmptySoTheScreenKeepsItsLine)
{
    // A default QDate is null and therefore invalid; isEmpty accepts a null string as well as an
    // empty one.
    EXPECT_TRUE(dateLine(QDate()).isEmpty());
}

}  // namespace

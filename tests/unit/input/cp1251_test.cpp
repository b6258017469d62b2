/*
 * Checks the Windows-1251 conversion in both directions, first for single characters through a
 * table of code pairs, then for whole strings.
 */
#include "input/cp1251.h"

#include "qstring_printer.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    char16_t unicode;
    int code;
};

void PrintTo(const CodeCase& c, std::ostream* os)
{
    // Padding to four digits gives the usual notation: 'A' is 41 in hexadecimal and prints as
    // U+0041.
    const QString hex = QString::number(c.unicode, 16).toUpper().rightJustified(4, u'0');
    *os << "U+" << hex.toStdString() << ' ';
    printQuoted(QString(QChar(c.unicode)), os);
    *os << " is " << c.code;
}

class Cp1251Code : public testing::TestWithParam<CodeCase> {};

TEST_P(Cp1251Code, MapsBothWays)
{
    const CodeCase c = GetParam();
    EXPECT_EQ(cp1251::fromUnicode(QChar(c.unicode)), c.code);
    EXPECT_EQ(cp1251::toUnicode(c.code), QChar(c.unicode));
}

// Latin "A" (65) and Cyrillic "А" (192) look alike but are different characters. "Ё" and "ё" have
// their own rows because they lie outside the block 192 to 255 that holds the other Russian
// letters.
INSTANTIATE_TEST_SUITE_P(Table, Cp1251Code,
                         testing::ValuesIn(std::vector<CodeCase>{{u'A', 65},
                                                                 {u'~', 126},
                                                                 {u'А', 192},
                                                                 {u'я', 255},
                                                                 {u'а', 224},
                                                                 {u'Я', 223},
                                                                 {u'ё', 184},
                                                                 {u'Ё', 168},
                                                                 {u'№', 185},
                                                                 {0x00A0, 160},
                                                                 {0x2014, 151},
                                                                 {0x0490, 165},
                                                                 {0x20AC, 136}}));

TEST(Cp1251, CharactersOutsideTheCodePageHaveNoCode)
{
    // Cutting the code point to a byte would wrongly give 233, which is "й" in this code page.
    EXPECT_EQ(cp1251::fromUnicode(QChar(0x00E9)), -1);  // é
    EXPECT_EQ(cp1251::fromUnicode(QChar(0xFFFD)), -1);
    EXPECT_EQ(cp1251::fromUnicode(QChar(0x4E2D)), -1);
}

TEST(Cp1251, EncodesAndDecodesText)
{
    QByteArray bytes;
    ASSERT_TRUE(cp1251::encode(QStringLiteral(" Ру1: зн 25"), bytes));
    // Digits are escaped as well, because a hex escape takes every hex digit after it: "\xF3"
    // followed by a plain 1 would be read as one number.
    EXPECT_EQ(bytes, QByteArray("\x20\xD0\xF3\x31\x3A\x20\xE7\xED\x20\x32\x35"));
    EXPECT_EQ(cp1251::decode(bytes), QStringLiteral(" Ру1: зн 25"));
    EXPECT_FALSE(cp1251::encode(QStringLiteral("café"), bytes));
}

}  // namespace

/*
 * Checks where the help screen's boxes are placed and the exact shape of its text. The layout
 * tests give layOutHelp the same starting sizes with different screen sizes in twips and compare
 * the positions, sizes and font points it returns. The text tests call helpText() and check first
 * its paragraph structure, then fragments whose irregular spacing and spelling must stay as they
 * are.
 */
#include "screens/help/help_layout.h"
#include "screens/help/help_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each box starts at 0, 0, so a nonzero left or top in a result was set by layOutHelp.
HelpBoxes designSizes()
{
    HelpBoxes b;
    b.label2 = {0, 0, 8205, 435};
    b.label1 = {0, 0, 14940, 7125};
    b.command1 = {0, 0, 1572, 492};
    return b;
}

TEST(HelpLayout, At1024x768KeepsTwelvePoints)
{
    // At 15 twips to the pixel, 1024x768 is 15360 by 11520. label1 takes 90% of the width, 13824,
    // leaving (15360 - 13824) / 2 = 768 on either side.
    const HelpBoxes b = layOutHelp(designSizes(), 15360, 11520);
    EXPECT_DOUBLE_EQ(b.label1.width, 13824);
    EXPECT_DOUBLE_EQ(b.label1.left, 768);
    EXPECT_DOUBLE_EQ(b.label2.left, 3577.5);
    EXPECT_DOUBLE_EQ(b.label2.top, 1152);
    // label2's top and height plus 3% of the screen height: 1152 + 435 + 345.6.
    EXPECT_DOUBLE_EQ(b.label1.top, 1932.6);
    EXPECT_DOUBLE_EQ(b.label1.height, 7125);
    EXPECT_DOUBLE_EQ(b.command1.left, 6894);
    EXPECT_DOUBLE_EQ(b.command1.top, 10022.4);
    EXPECT_EQ(b.label1Points, 12);
}

TEST(HelpLayout, At800x600SetsTheTextInTenPoints)
{
    const HelpBoxes b = layOutHelp(designSizes(), 12000, 9000);
    EXPECT_DOUBLE_EQ(b.label1.width, 10800);
    EXPECT_DOUBLE_EQ(b.label1.left, 600);
    EXPECT_DOUBLE_EQ(b.label2.left, 1897.5);
    EXPECT_DOUBLE_EQ(b.label1.top, 1605);
    EXPECT_DOUBLE_EQ(b.command1.left, 5214);
    EXPECT_DOUBLE_EQ(b.command1.top, 7830);
    EXPECT_EQ(b.label1Points, 10);
}

TEST(HelpLayout, FontRuleTurnsExactlyAt13000Twips)
{
    // The height is the same in both calls, so the width alone decides.
    EXPECT_EQ(layOutHelp(designSizes(), 12999, 9000).label1Points, 10);
    EXPECT_EQ(layOutHelp(designSizes(), 13000, 9000).label1Points, 12);
}

TEST(HelpText, HasFiveIndentedParagraphsJoinedByCrLf)
{
    const QString text = helpText();
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    // Must stop the test on failure, since the loop below indexes five paragraphs.
    ASSERT_EQ(paragraphs.size(), 5);
    const int indents[] = {10, 10, 9, 9, 8};
    for (int i = 0; i < 5; ++i) {
        const QString& p = paragraphs[i];
        const int spaces = static_cast<int>(p.indexOf(QRegularExpression(QStringLiteral("\\S"))));
        EXPECT_EQ(spaces, indents[i]) << "paragraph " << i + 1;
    }
    // Lengths are in UTF-16 units and include the indent and any trailing spaces.
    EXPECT_EQ(paragraphs[0].size(), 414);
    EXPECT_EQ(paragraphs[1].size(), 455);
    EXPECT_EQ(paragraphs[2].size(), 798);
    EXPECT_EQ(paragraphs[3].size(), 206);
    EXPECT_EQ(paragraphs[4].size(), 75);
    // No other line breaks: the label wraps the paragraphs itself.
    EXPECT_EQ(text.count(QLatin1Char('\r')), 4);
    // Four of each match the four CR LF pairs between five paragraphs, which rules out a stray
    // one.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 4);
}

TEST(HelpText, KeepsTheOddSpacesQuotesAndPath)
{
    const QString text = helpText();
    for (const char* piece : {
             "появления  знаков или слов для   печати",
             "имеет  4 уровня",
             "клавишей.  На третьем",
             "количество  ошибок.\r\n         Перед",
             "кнопку \"Результат\", которая",
             "(С:\\Program Files\\Трен.txt).  Из окна",
             "нажав кнопку \"Выход\",  либо",
             "на листе А5. \r\n        Перед",
             "на зкране монитора",
         }) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;
    }
    EXPECT_TRUE(text.endsWith(QStringLiteral("программу Punto Switcher.")));
    // The drive letter is the Cyrillic С of the original text.
    EXPECT_TRUE(text.contains(QChar(0x0421) + QStringLiteral(":\\Program")));
}

}  // namespace

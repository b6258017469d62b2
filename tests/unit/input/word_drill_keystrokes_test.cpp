/*
 * Checks judgeKeystroke against tables of keystrokes for a Russian word screen, an English word
 * screen and a Russian phrase screen. A table row reaches its screen through a small helper, and
 * expectKey compares the returned character and the requested layout. Character and key code are
 * separate inputs because one character can be kept, translated or refused depending on the
 * physical key. The last test covers phraseNeedsDigits, which looks for a digit in the phrase
 * itself.
 */
#include "core/platform.h"
#include "input/keystroke_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One keystroke as the box sees it: the character the active layout typed and the key code of
// the physical key. A switch goes to the screen's own input language.
struct KeyCase {
    const char* what;
    // Cyrillic letters are given as Windows-1251 codes, so к is 234 and К is 202.
    int character;
    int keyCode;
    // 0 means the keystroke is swallowed and nothing reaches the box.
    int expected;
    // Independent of the character: a switch can come with a translated letter, an unchanged one
    // or a swallowed one.
    bool switches;
};

// GoogleTest prints a failing parameter through this operator. It has to stay in the namespace of
// KeyCase to be found.
std::ostream& operator<<(std::ostream& out, const KeyCase& c)
{
    return out << c.what;
}

void expectKey(const KeyJudgement& typed, const KeyCase& c, uint32_t ownLayout)
{
    EXPECT_EQ(typed.character, c.expected);
    // Without a switch the judgement must carry layout 0, so an unwanted request fails the test
    // too.
    EXPECT_EQ(typed.switchTo, c.switches ? ownLayout : 0u);
}

// Leaves digitsAllowed at its default, under which the table expects digits to be swallowed.
KeyJudgement russianWordKey(int character, int keyCode)
{
    return judgeKeystroke(TypingScreen::Рус4, character, keyCode);
}

KeyJudgement englishWordKey(int character, int keyCode)
{
    return judgeKeystroke(TypingScreen::Анг4, character, keyCode);
}

KeyJudgement russianPhraseKey(int character, int keyCode, bool digitsAllowed)
{
    return judgeKeystroke(TypingScreen::Рус5, character, keyCode, digitsAllowed);
}

class RussianWordKey : public testing::TestWithParam<KeyCase> {};

TEST_P(RussianWordKey, FiltersAndTranslates)
{
    expectKey(russianWordKey(GetParam().character, GetParam().keyCode), GetParam(), russianLayout);
}

// The key code settles what punctuation means. A comma from key 188 is the US key and becomes б
// (225), while a comma from key 191 is already the Russian one and stays. The same holds for a
// semicolon on key 186 against key 4. On this screen the kept Russian punctuation still asks for
// the Russian layout.
INSTANTIATE_TEST_SUITE_P(Keys, RussianWordKey,
                         testing::ValuesIn(std::vector<KeyCase>{
                             {"ru к", 234, 'R', 234, false},
                             {"us r becomes к", 'r', 'R', 234, true},
                             {"us R becomes К", 'R', 'R', 202, true},
                             {"us [ becomes х", '[', 219, 245, true},
                             {"us { becomes Х", '{', 219, 213, true},
                             {"us grave becomes ё", '`', 192, 184, true},
                             {"us comma becomes б", ',', 188, 225, true},
                             {"us full stop becomes ю", '.', 190, 254, true},
                             {"us semicolon becomes ж", ';', 186, 230, true},
                             {"us colon becomes Ж", ':', 186, 198, true},
                             {"us apostrophe becomes э", '\'', 222, 253, true},
                             {"us double quote becomes Э", '"', 222, 221, true},
                             {"us less-than becomes Б", '<', 188, 193, true},
                             {"ru comma on its own key stays", ',', 191, ',', true},
                             {"ru full stop on its own key stays", '.', 191, '.', true},
                             {"ru semicolon on key 4 stays", ';', '4', ';', true},
                             {"ru double quote on key 2 stays", '"', '2', '"', true},
                             {"main-row digit", '1', '1', 0, false},
                             {"keypad digit", '5', 101, 0, false},
                             {"us question mark", '?', 191, 0, false},
                             {"us slash", '/', 191, 0, false},
                             {"ru ё", 184, 192, 184, false},
                             {"ru х", 245, 219, 245, false},
                             {"space", ' ', ' ', ' ', false},
                             {"hyphen", '-', 189, '-', false},
                             {"us right brace is left alone", '}', 221, '}', false},
                             {"us tilde is left alone", '~', 192, '~', false},
                             {"Backspace", 8, 8, 8, false},
                         }));

class EnglishWordKey : public testing::TestWithParam<KeyCase> {};

TEST_P(EnglishWordKey, FiltersAndTranslates)
{
    expectKey(englishWordKey(GetParam().character, GetParam().keyCode), GetParam(), englishLayout);
}

// Digits are judged by key: '1' from the main row (key '1') is swallowed, '1' from the keypad (key
// 97) passes. The exclamation mark falls with the main-row key that typed it. Russian х and ё have
// no US letter, so they give 0 but still request the English layout; capital Ё (168) passes
// untouched and requests nothing.
INSTANTIATE_TEST_SUITE_P(Keys, EnglishWordKey,
                         testing::ValuesIn(std::vector<KeyCase>{
                             {"us h", 'h', 'H', 'h', false},
                             {"us H", 'H', 'H', 'H', false},
                             {"ru р becomes h", 240, 'H', 'h', true},
                             {"ru Р becomes H", 208, 'H', 'H', true},
                             {"ru б becomes comma", 225, 188, ',', true},
                             {"ru Ж becomes colon", 198, 186, ':', true},
                             {"ru х has no US letter", 245, 219, 0, true},
                             {"ru ё has no US letter", 184, 192, 0, true},
                             {"ru Ё is not translated", 168, 192, 168, false},
                             {"main-row digit", '1', '1', 0, false},
                             {"ru exclamation mark on the digit row", '!', '1', 0, false},
                             {"keypad digit passes", '1', 97, '1', false},
                             {"equals key", '=', 187, 0, false},
                             {"minus key", '-', 189, 0, false},
                             {"slash key", '/', 191, 0, false},
                             {"ru full stop on the slash key", '.', 191, 0, false},
                             {"backslash key", '\\', 220, 0, false},
                             {"vertical bar", '|', 220, 0, false},
                             {"us semicolon passes", ';', 186, ';', false},
                             {"space", ' ', ' ', ' ', false},
                             {"Backspace", 8, 8, 8, false},
                         }));

struct PhraseKeyCase {
    KeyCase key;
    bool digitsAllowed;
};

// The suffix tells apart rows that press the same key under the two digit settings.
std::ostream& operator<<(std::ostream& out, const PhraseKeyCase& c)
{
    return out << c.key.what << (c.digitsAllowed ? " (digits allowed)" : "");
}

class RussianPhraseKey : public testing::TestWithParam<PhraseKeyCase> {};

TEST_P(RussianPhraseKey, FiltersAndTranslates)
{
    const KeyCase& key = GetParam().key;
    expectKey(russianPhraseKey(key.character, key.keyCode, GetParam().digitsAllowed), key,
              russianLayout);
}

// Unlike the word screen, this one translates shifted digit-row signs: '@' on key 2 becomes a
// double quote, '$' on key 4 a semicolon, '^' on key 6 a colon. The same signs typed on the
// Russian layout pass with no switch. Comma and full stop from key 191 are swallowed here.
// Allowing digits opens both the main row and the keypad, but leaves the question mark refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, RussianPhraseKey,
    testing::ValuesIn(std::vector<PhraseKeyCase>{
        {{"us r becomes к", 'r', 'R', 234, true}, false},
        {{"us comma becomes б", ',', 188, 225, true}, false},
        {{"us full stop becomes ю", '.', 190, 254, true}, false},
        {{"us semicolon becomes ж", ';', 186, 230, true}, false},
        {{"us double quote becomes Э", '"', 222, 221, true}, false},
        {{"us apostrophe becomes э", '\'', 222, 253, true}, false},
        {{"us at sign on key 2", '@', '2', '"', true}, false},
        {{"us dollar on key 4", '$', '4', ';', true}, false},
        {{"us circumflex on key 6", '^', '6', ':', true}, false},
        {{"us grave becomes ё", '`', 192, 184, true}, false},
        {{"ru comma is swallowed", ',', 191, 0, false}, false},
        {{"ru full stop is swallowed", '.', 191, 0, false}, false},
        {{"question mark", '?', 191, 0, false}, false},
        {{"slash", '/', 191, 0, false}, false},
        {{"ru semicolon on key 4 passes", ';', '4', ';', false}, false},
        {{"ru colon on key 6 passes", ':', '6', ':', false}, false},
        {{"ru double quote on key 2 passes", '"', '2', '"', false}, false},
        {{"us hash passes", '#', '3', '#', false}, false},
        {{"main-row digit", '1', '1', 0, false}, false},
        {{"keypad digit", '8', 104, 0, false}, false},
        {{"main-row digit while digits are allowed", '1', '1', '1', false}, true},
        {{"keypad digit while digits are allowed", '8', 104, '8', false}, true},
        {{"question mark while digits are allowed", '?', 191, 0, false}, true},
        {{"hyphen", '-', 189, '-', false}, false},
        {{"exclamation mark", '!', '1', '!', false}, false},
        {{"space", ' ', ' ', ' ', false}, false},
        {{"ru ё", 184, 192, 184, false}, false},
        {{"ru capital Ю", 222, 190, 222, false}, false},
        {{"Backspace", 8, 8, 8, false}, false},
    }));

TEST(PhraseDigits, AreNeededOnlyByAPhraseWithADigit)
{
    // The 18 is enough to need digits; a hyphen is not, and a null string counts as having none.
    EXPECT_TRUE(phraseNeedsDigits(QStringLiteral("В начале 18 века наметились изменения")));
    EXPECT_FALSE(phraseNeedsDigits(QStringLiteral("Сила есть - ума не надо")));
    EXPECT_FALSE(phraseNeedsDigits(QString()));
}

}  // namespace

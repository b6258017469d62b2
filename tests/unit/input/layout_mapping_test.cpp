#include "input/layout_mapping.h"
#include "core/platform.h"
#include "core/session.h"
#include "input/keystroke_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ---- Letter keys: both directions, both cases ----

struct LetterKey {
    int us;
    int russian;
};

class LetterKeyMapping : public testing::TestWithParam<LetterKey> {};

TEST_P(LetterKeyMapping, TranslatesBothWaysWhateverTheKeyCode)
{
    const LetterKey key = GetParam();
    EXPECT_EQ(toLatin(key.russian), key.us);
    EXPECT_EQ(toCyrillic(key.us, 0), key.russian);
    EXPECT_EQ(toCyrillic(key.us, 191), key.russian);
    // A character already in the target layout passes unchanged.
    EXPECT_EQ(toLatin(key.us), key.us);
    EXPECT_EQ(toCyrillic(key.russian, 0), key.russian);
}

INSTANTIATE_TEST_SUITE_P(AllLetters, LetterKeyMapping,
                         testing::ValuesIn(std::vector<LetterKey>{
                             {'q', 233}, {'Q', 201}, {'w', 246}, {'W', 214}, {'e', 243}, {'E', 211},
                             {'r', 234}, {'R', 202}, {'t', 229}, {'T', 197}, {'y', 237}, {'Y', 205},
                             {'u', 227}, {'U', 195}, {'i', 248}, {'I', 216}, {'o', 249}, {'O', 217},
                             {'p', 231}, {'P', 199}, {'a', 244}, {'A', 212}, {'s', 251}, {'S', 219},
                             {'d', 226}, {'D', 194}, {'f', 224}, {'F', 192}, {'g', 239}, {'G', 207},
                             {'h', 240}, {'H', 208}, {'j', 238}, {'J', 206}, {'k', 235}, {'K', 203},
                             {'l', 228}, {'L', 196}, {'z', 255}, {'Z', 223}, {'x', 247}, {'X', 215},
                             {'c', 241}, {'C', 209}, {'v', 236}, {'V', 204}, {'b', 232}, {'B', 200},
                             {'n', 242}, {'N', 210}, {'m', 252}, {'M', 220}}));

// ---- Russian letters without a US letter on their key ----

struct Mapping {
    int from;
    int to;
};

class OtherRussianLetter : public testing::TestWithParam<Mapping> {};

TEST_P(OtherRussianLetter, BecomesTheUsCharacterOfItsKeyOrNothing)
{
    EXPECT_EQ(toLatin(GetParam().from), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Table, OtherRussianLetter,
                         testing::ValuesIn(std::vector<Mapping>{{225, ','},
                                                                {193, '<'},
                                                                {230, ';'},
                                                                {198, ':'},
                                                                {254, '.'},
                                                                {222, '>'},
                                                                {221, '"'},
                                                                {245, 0},
                                                                {213, 0},
                                                                {250, 0},
                                                                {218, 0},
                                                                {253, 0},
                                                                {184, 0},
                                                                {168, 0}}));

TEST(ToLatin, LeavesCharactersOfNoRussianLetterAlone)
{
    for (int c : std::vector<int>{'1', ' ', '"', ',', '.', '?', 8, 185, 0}) {
        EXPECT_EQ(toLatin(c), c) << c;
    }
}

// ---- US punctuation, with the key it came from ----

struct Punctuation {
    int character;
    int keyCode;
    int expected;
};

class UsPunctuation : public testing::TestWithParam<Punctuation> {};

TEST_P(UsPunctuation, BecomesTheRussianCharacterOfItsKey)
{
    const Punctuation p = GetParam();
    EXPECT_EQ(toCyrillic(p.character, p.keyCode), p.expected)
        << "character " << p.character << " key " << p.keyCode;
}

INSTANTIATE_TEST_SUITE_P(Table, UsPunctuation,
                         testing::ValuesIn(std::vector<Punctuation>{
                             // Whatever the key.
                             {'[', 219, 245},
                             {'{', 219, 213},
                             {']', 221, 250},
                             {'}', 221, 218},
                             {'\'', 222, 253},
                             {'`', 192, 184},
                             {'~', 192, 168},
                             {'<', 188, 193},
                             {'>', 190, 222},
                             {'?', 191, ','},
                             {'?', 55, ','},
                             // From the key on which the Russian layout types it: unchanged.
                             {',', 191, ','},
                             {'.', 191, '.'},
                             {'/', 191, '.'},
                             {';', 52, ';'},
                             {'$', 52, ';'},
                             {':', 54, ':'},
                             {'^', 54, ':'},
                             {'"', 50, '"'},
                             {'@', 50, '"'},
                             // From a key that carries a Russian letter.
                             {',', 188, 225},
                             {'.', 190, 254},
                             {'/', 220, 254},
                             {';', 186, 230},
                             {'$', 0, 230},
                             {':', 186, 198},
                             {'^', 0, 198},
                             {'"', 222, 221},
                             {'@', 0, 221},
                             // Not listed: unchanged.
                             {'\\', 220, '\\'},
                             {'|', 220, '|'},
                             {'_', 189, '_'},
                             {'1', 49, '1'},
                             {' ', 32, ' '},
                             {'!', 49, '!'}}));

// ---- The run record procedures work on знак and клавиша ----

TEST(RunRecordProcedures, TranslateZnakInPlaceReadingKlavisha)
{
    Сеанс сеанс;
    сеанс.знак = 245;  // х
    в_латиницу(сеанс);
    EXPECT_EQ(сеанс.знак, 0);

    сеанс.знак = ',';
    сеанс.клавиша = 191;
    в_кириллицу(сеанс);
    EXPECT_EQ(сеанс.знак, ',');
    сеанс.клавиша = 188;
    в_кириллицу(сеанс);
    EXPECT_EQ(сеанс.знак, 225);
    EXPECT_EQ(сеанс.клавиша, 188);
}

// ---- Surname rule ----

struct SurnameCase {
    const char* what;
    int character;
    int keyCode;
    int expected;  // 0: dropped
    bool switches;
};

class SurnameRule : public testing::TestWithParam<SurnameCase> {};

TEST_P(SurnameRule, FiltersAndTranslates)
{
    const SurnameCase c = GetParam();
    const KeyJudgement result = judgeKeystroke(TypingScreen::Титул, c.character, c.keyCode);
    EXPECT_EQ(result.character, c.expected) << c.what;
    EXPECT_EQ(result.switchTo, c.switches ? russianLayout : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SurnameRule,
                         testing::ValuesIn(std::vector<SurnameCase>{
                             {"Russian letter", 239, 71, 239, false},
                             {"Russian capital", 207, 71, 207, false},
                             {"space", ' ', 32, ' ', false},
                             {"Backspace", 8, 8, 8, false},
                             {"US Shift+B gives И", 'B', 66, 200, true},
                             {"US small letter", 'g', 71, 239, true},
                             {"US key right of L", ';', 186, 230, true},
                             {"US Shift key right of L", ':', 186, 198, true},
                             {"US key right of M", ',', 188, 225, true},
                             {"US Shift key right of M", '<', 188, 193, true},
                             {"US next key", '.', 190, 254, true},
                             {"US Shift next key", '>', 190, 222, true},
                             {"US apostrophe key", '\'', 222, 253, true},
                             {"US double quote on the apostrophe key", '"', 222, 221, true},
                             {"{ becomes Х", '{', 219, 213, true},
                             {"[ becomes х", '[', 219, 245, true},
                             {"] becomes ъ", ']', 221, 250, true},
                             {"} stays and does not switch", '}', 221, '}', false},
                             {"~ becomes Ё without switching", '~', 192, 168, false},
                             {"grave becomes ё and switches", '`', 192, 184, true},
                             {"backslash passes but switches", '\\', 220, '\\', true},
                             {"vertical bar passes", '|', 220, '|', false},
                             {"? refused", '?', 191, 0, false},
                             {"Russian Shift+7 ? refused", '?', 55, 0, false},
                             {"/ refused", '/', 191, 0, false},
                             {"Russian . on the slash key refused", '.', 191, 0, false},
                             {"Russian , on the slash key refused", ',', 191, 0, false},
                             {"Russian ; on Shift+4 refused", ';', 52, 0, false},
                             {"Russian : on Shift+6 refused", ':', 54, 0, false},
                             {"Russian double quote on Shift+2 refused", '"', 50, 0, false},
                             {"US @ refused", '@', 50, 0, false},
                             {"US $ refused", '$', 52, 0, false},
                             {"US ^ refused", '^', 54, 0, false},
                             {"main-row digit refused", '1', 49, 0, false},
                             {"main-row zero refused", '0', 48, 0, false},
                             {"Shift+digit refused", '!', 49, 0, false},
                             {"Russian № refused", 185, 51, 0, false},
                             {"minus refused", '-', 189, 0, false},
                             {"underscore refused", '_', 189, 0, false},
                             {"equals refused", '=', 187, 0, false},
                             {"plus refused", '+', 187, 0, false},
                             {"keypad digit accepted", '5', 101, '5', false},
                             {"keypad divide accepted", '*', 106, '*', false},
                         }),
                         [](const testing::TestParamInfo<SurnameCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

}  // namespace

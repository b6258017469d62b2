#include "input/layout_mapping.h"
#include "core/platform.h"
#include "core/session.h"
#include "input/keystroke_rules.h"

#include "keyboard_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The characters and keys of the cases are named by their physical key (X key code) and are
// looked up in the table read off a real X server, so that no expected value is a copy of the
// program's own tables.
enum class Level { Us, UsShift, Ru, RuShift, Literal };

struct Char {
    int xKeycode;
    Level level;
    int literal = 0;  // Level::Literal: a character no key of the table types (0: none)
};

constexpr Char us(int xKeycode)
{
    return {xKeycode, Level::Us};
}
constexpr Char usShift(int xKeycode)
{
    return {xKeycode, Level::UsShift};
}
constexpr Char ru(int xKeycode)
{
    return {xKeycode, Level::Ru};
}
constexpr Char ruShift(int xKeycode)
{
    return {xKeycode, Level::RuShift};
}
constexpr Char literal(int character)
{
    return {0, Level::Literal, character};
}
constexpr Char nothing = literal(0);

// The character as the program sees it: the US characters by code point, the Russian ones by
// their Windows-1251 code.
int code(Char c)
{
    if (c.level == Level::Literal) {
        return c.literal;
    }
    const keyboard_table::TypingKey key = keyboard_table::key(c.xKeycode);
    switch (c.level) {
        case Level::Us:
            return key.us;
        case Level::UsShift:
            return key.usShift;
        case Level::Ru:
            return key.ru;
        default:
            return key.ruShift;
    }
}

// A physical key, for its Windows key code; noKey: the system did not say.
struct Key {
    int xKeycode;
    int literalVk = -1;  // a key that does not type in the table's sense (the keypad's digits)
};
constexpr Key noKey{0, 0};

int vk(Key k)
{
    return k.literalVk >= 0 ? k.literalVk : keyboard_table::key(k.xKeycode).virtualKey;
}

// ---- Letter keys: both directions, both cases ----

TEST(LetterKeyMapping, EveryLetterKeyOfTheTableTranslatesBothWaysWhateverTheKeyCode)
{
    int letterKeys = 0;
    for (const keyboard_table::TypingKey& key : keyboard_table::typingKeys()) {
        if (key.us < u'a' || key.us > u'z') {
            continue;
        }
        ++letterKeys;
        for (const auto& [latin, russian] :
             {std::pair{int{key.us}, key.ru}, std::pair{int{key.usShift}, key.ruShift}}) {
            SCOPED_TRACE(std::string("X key code ") + std::to_string(key.xKeycode) + ", " +
                         static_cast<char>(latin));
            EXPECT_EQ(toLatin(russian), latin);
            EXPECT_EQ(toCyrillic(latin, 0), russian);
            EXPECT_EQ(toCyrillic(latin, key.virtualKey), russian);
            EXPECT_EQ(toCyrillic(latin, vk(Key{61})), russian) << "on the slash key";
            // A character already in the target layout passes unchanged.
            EXPECT_EQ(toLatin(latin), latin);
            EXPECT_EQ(toCyrillic(russian, 0), russian);
        }
    }
    EXPECT_EQ(letterKeys, 26);
}

// ---- Russian letters without a US letter on their key ----

struct OtherLetter {
    Char russian;
    bool becomesItsKeysUsCharacter;  // otherwise nothing
};

TEST(OtherRussianLetter, BecomesTheUsCharacterOfItsKeyOrNothing)
{
    const std::vector<OtherLetter> letters{
        {ru(59), true},  {ruShift(59), true},   // б Б
        {ru(47), true},  {ruShift(47), true},   // ж Ж
        {ru(60), true},  {ruShift(60), true},   // ю Ю
        {ru(48), false}, {ruShift(48), true},   // э Э
        {ru(34), false}, {ruShift(34), false},  // х Х
        {ru(35), false}, {ruShift(35), false},  // ъ Ъ
        {ru(49), false}, {ruShift(49), false},  // ё Ё
    };
    for (const OtherLetter& letter : letters) {
        const Char itsUs{letter.russian.xKeycode,
                         letter.russian.level == Level::Ru ? Level::Us : Level::UsShift};
        EXPECT_EQ(toLatin(code(letter.russian)), letter.becomesItsKeysUsCharacter ? code(itsUs) : 0)
            << "cp1251 " << code(letter.russian);
    }
    // Every such letter of the table is one of the cases.
    for (const keyboard_table::TypingKey& key : keyboard_table::typingKeys()) {
        const bool russianLetter = key.ru >= 0xE0 || key.ru == 0xB8;  // а…я, ё
        if (!russianLetter || std::isalpha(key.us) != 0) {
            continue;
        }
        const bool listed = std::any_of(letters.begin(), letters.end(), [&](const OtherLetter& l) {
            return l.russian.xKeycode == key.xKeycode;
        });
        EXPECT_TRUE(listed) << "X key code " << key.xKeycode << " has no case";
    }
}

TEST(ToLatin, LeavesCharactersOfNoRussianLetterAlone)
{
    for (int c : std::vector<int>{'1', ' ', '"', ',', '.', '?', 8, 185, 0}) {
        EXPECT_EQ(toLatin(c), c) << c;
    }
}

// ---- US punctuation, with the key it came from ----

struct Punctuation {
    const char* what;
    Char character;
    Key key;
    Char expected;
};

void PrintTo(const Punctuation& p, std::ostream* os)
{
    *os << p.what;
}

class UsPunctuation : public testing::TestWithParam<Punctuation> {};

TEST_P(UsPunctuation, BecomesTheRussianCharacterOfItsKey)
{
    const Punctuation p = GetParam();
    EXPECT_EQ(toCyrillic(code(p.character), vk(p.key)), code(p.expected)) << p.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsPunctuation,
    testing::ValuesIn(std::vector<Punctuation>{
        // Whatever the key.
        {"[ is х", us(34), Key{34}, ru(34)},
        {"{ is Х", usShift(34), Key{34}, ruShift(34)},
        {"] is ъ", us(35), Key{35}, ru(35)},
        {"} is Ъ", usShift(35), Key{35}, ruShift(35)},
        {"' is э", us(48), Key{48}, ru(48)},
        {"` is ё", us(49), Key{49}, ru(49)},
        {"~ is Ё", usShift(49), Key{49}, ruShift(49)},
        {"< is Б", usShift(59), Key{59}, ruShift(59)},
        {"> is Ю", usShift(60), Key{60}, ruShift(60)},
        {"? on the slash key is its Russian comma", usShift(61), Key{61}, ruShift(61)},
        {"Russian ? of Shift+7 is the comma too", ruShift(16), Key{16}, ruShift(61)},
        // From the key on which the Russian layout types it: unchanged.
        {"Russian , on the slash key stays", ruShift(61), Key{61}, ruShift(61)},
        {"Russian . on the slash key stays", ru(61), Key{61}, ru(61)},
        {"/ on the slash key is its Russian .", us(61), Key{61}, ru(61)},
        {"Russian ; of Shift+4 stays", ruShift(13), Key{13}, ruShift(13)},
        {"$ of Shift+4 is the Russian ;", usShift(13), Key{13}, ruShift(13)},
        {"Russian : of Shift+6 stays", ruShift(15), Key{15}, ruShift(15)},
        {"^ of Shift+6 is the Russian :", usShift(15), Key{15}, ruShift(15)},
        {"Russian \" of Shift+2 stays", ruShift(11), Key{11}, ruShift(11)},
        {"@ of Shift+2 is the Russian \"", usShift(11), Key{11}, ruShift(11)},
        // From a key that carries a Russian letter.
        {", is б", us(59), Key{59}, ru(59)},
        {". is ю", us(60), Key{60}, ru(60)},
        {"Russian / of the backslash key is ю", ruShift(51), Key{51}, ru(60)},
        {"; is ж", us(47), Key{47}, ru(47)},
        {"$ from no key is ж", usShift(13), noKey, ru(47)},
        {": is Ж", usShift(47), Key{47}, ruShift(47)},
        {"^ from no key is Ж", usShift(15), noKey, ruShift(47)},
        {"\" is Э", usShift(48), Key{48}, ruShift(48)},
        {"@ from no key is Э", usShift(11), noKey, ruShift(48)},
        // Not listed: unchanged.
        {"backslash stays", us(51), Key{51}, us(51)},
        {"| stays", usShift(51), Key{51}, usShift(51)},
        {"_ stays", usShift(20), Key{20}, usShift(20)},
        {"1 stays", us(10), Key{10}, us(10)},
        {"space stays", us(65), Key{65}, us(65)},
        {"! stays", usShift(10), Key{10}, usShift(10)}}));

// ---- The run record procedures work on знак and клавиша ----

TEST(RunRecordProcedures, TranslateZnakInPlaceReadingKlavisha)
{
    Сеанс сеанс;
    сеанс.знак = code(ru(34));  // х
    в_латиницу(сеанс);
    EXPECT_EQ(сеанс.знак, 0);

    сеанс.знак = code(ruShift(61));  // the Russian comma on the slash key
    сеанс.клавиша = vk(Key{61});
    в_кириллицу(сеанс);
    EXPECT_EQ(сеанс.знак, code(ruShift(61)));
    сеанс.клавиша = vk(Key{59});
    в_кириллицу(сеанс);
    EXPECT_EQ(сеанс.знак, code(ru(59))) << "б";
    EXPECT_EQ(сеанс.клавиша, vk(Key{59}));
}

// ---- Surname rule ----

struct SurnameCase {
    const char* what;
    Char character;
    Key key;
    Char expected;  // nothing: dropped
    bool switches;
};

void PrintTo(const SurnameCase& c, std::ostream* os)
{
    *os << c.what;
}

class SurnameRule : public testing::TestWithParam<SurnameCase> {};

TEST_P(SurnameRule, FiltersAndTranslates)
{
    const SurnameCase c = GetParam();
    const KeyJudgement result = judgeKeystroke(TypingScreen::Титул, code(c.character), vk(c.key));
    EXPECT_EQ(result.character, code(c.expected)) << c.what;
    EXPECT_EQ(result.switchTo, c.switches ? russianLayout : 0u) << c.what;
}

// The case's own words as its name, in letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<SurnameCase>& info)
{
    std::string name;
    for (const char ch : std::string(info.param.what)) {
        const bool plain = std::isalnum(static_cast<unsigned char>(ch)) != 0;
        if (plain) {
            name += ch;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SurnameRule,
    testing::ValuesIn(std::vector<SurnameCase>{
        {"Russian letter", ru(42), Key{42}, ru(42), false},
        {"Russian capital", ruShift(42), Key{42}, ruShift(42), false},
        {"space", us(65), Key{65}, us(65), false},
        {"Backspace", us(22), Key{22}, us(22), false},
        {"US Shift B gives its Russian capital", usShift(56), Key{56}, ruShift(56), true},
        {"US small letter", us(42), Key{42}, ru(42), true},
        {"US key right of L", us(47), Key{47}, ru(47), true},
        {"US Shift key right of L", usShift(47), Key{47}, ruShift(47), true},
        {"US key right of M", us(59), Key{59}, ru(59), true},
        {"US Shift key right of M", usShift(59), Key{59}, ruShift(59), true},
        {"US next key", us(60), Key{60}, ru(60), true},
        {"US Shift next key", usShift(60), Key{60}, ruShift(60), true},
        {"US apostrophe key", us(48), Key{48}, ru(48), true},
        {"US double quote on the apostrophe key", usShift(48), Key{48}, ruShift(48), true},
        {"left brace becomes its Russian capital", usShift(34), Key{34}, ruShift(34), true},
        {"left bracket becomes its Russian letter", us(34), Key{34}, ru(34), true},
        {"right bracket becomes its Russian letter", us(35), Key{35}, ru(35), true},
        {"right brace stays and does not switch", usShift(35), Key{35}, usShift(35), false},
        {"tilde becomes its Russian capital without switching", usShift(49), Key{49}, ruShift(49),
         false},
        {"grave becomes its Russian letter and switches", us(49), Key{49}, ru(49), true},
        {"backslash passes but switches", us(51), Key{51}, us(51), true},
        {"vertical bar passes", usShift(51), Key{51}, usShift(51), false},
        {"question mark refused", usShift(61), Key{61}, nothing, false},
        {"Russian Shift 7 question mark refused", ruShift(16), Key{16}, nothing, false},
        {"slash refused", us(61), Key{61}, nothing, false},
        {"Russian full stop on the slash key refused", ru(61), Key{61}, nothing, false},
        {"Russian comma on the slash key refused", ruShift(61), Key{61}, nothing, false},
        {"Russian semicolon on Shift 4 refused", ruShift(13), Key{13}, nothing, false},
        {"Russian colon on Shift 6 refused", ruShift(15), Key{15}, nothing, false},
        {"Russian double quote on Shift 2 refused", ruShift(11), Key{11}, nothing, false},
        {"US at sign refused", usShift(11), Key{11}, nothing, false},
        {"US dollar refused", usShift(13), Key{13}, nothing, false},
        {"US caret refused", usShift(15), Key{15}, nothing, false},
        {"main row digit refused", us(10), Key{10}, nothing, false},
        {"main row zero refused", us(19), Key{19}, nothing, false},
        {"Shift digit refused", usShift(10), Key{10}, nothing, false},
        {"Russian number sign refused", ruShift(12), Key{12}, nothing, false},
        {"minus refused", us(20), Key{20}, nothing, false},
        {"underscore refused", usShift(20), Key{20}, nothing, false},
        {"equals refused", us(21), Key{21}, nothing, false},
        {"plus refused", usShift(21), Key{21}, nothing, false},
        // The keypad's 5 types a digit with Num Lock on; the table of keys that type lacks it.
        {"keypad digit accepted", literal('5'), Key{84, 101}, literal('5'), false},
        {"keypad multiply accepted", us(63), Key{63}, us(63), false},
    }),
    caseName);

}  // namespace

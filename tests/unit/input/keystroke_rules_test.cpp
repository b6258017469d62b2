#include "input/keystroke_rules.h"
#include "core/drill_code.h"
#include "core/platform.h"
#include "drills/drill_spec.h"
#include "input/cp1251.h"
#include "input/key_and_character_codes.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// What one keystroke does on every screen that takes typing, side by side: a row is a keystroke
// (the character the active layout typed, on a physical key), a column is a screen. Where the
// cells of a row differ, the screens differ on purpose.

namespace {

struct Column {
    const char* name;
    TypingScreen screen;
    std::optional<DrillCode> drill;  // whose key guard records the key code
    bool digitsAllowed;
};

// Рус5# is Рус5 while the phrase on show holds a digit.
const std::array<Column, 9> columns{{
    {"Титул", TypingScreen::Титул, std::nullopt, false},
    {"Рус1", TypingScreen::Рус1, DrillCode::Ру1, false},
    {"Рус2", TypingScreen::Рус2, DrillCode::Ру2, false},
    {"Рус4", TypingScreen::Рус4, DrillCode::Ру3, false},
    {"Рус5", TypingScreen::Рус5, DrillCode::Ру4, false},
    {"Рус5#", TypingScreen::Рус5, DrillCode::Ру4, true},
    {"Анг1", TypingScreen::Анг1, DrillCode::Ан1, false},
    {"Анг2", TypingScreen::Анг2, DrillCode::Ан2, false},
    {"Анг4", TypingScreen::Анг4, DrillCode::Ан3, false},
}};

// What the screen takes, and the input language it switches to (0: none).
struct Cell {
    bool asTyped;
    int character;
    uint32_t switchTo;
};

int code(char16_t character)
{
    return cp1251::fromUnicode(QChar(character));
}

const Cell keep{true, 0, 0};                 // taken as typed
const Cell drop{false, 0, 0};                // the keystroke is dropped
const Cell usNone{false, 0, englishLayout};  // dropped, but the language switches to US English

Cell ru(char16_t becomes)  // becomes this, and the language switches to Russian
{
    return {false, code(becomes), russianLayout};
}

Cell us(char16_t becomes)  // becomes this, and the language switches to US English
{
    return {false, code(becomes), englishLayout};
}

Cell as(char16_t becomes)  // becomes this, and the language stays
{
    return {false, code(becomes), 0};
}

struct Row {
    const char* keystroke;
    char16_t typed;
    int keyCode;
    std::array<Cell, columns.size()> cells;
};

std::string describe(int character, uint32_t switchTo)
{
    std::ostringstream out;
    if (character == 0) {
        out << "dropped";
    } else {
        out << '"' << QString(cp1251::toUnicode(character)).toStdString() << "\" (" << character
            << ')';
    }
    if (switchTo == russianLayout) {
        out << ", switching to Russian";
    } else if (switchTo == englishLayout) {
        out << ", switching to US English";
    } else if (switchTo != 0) {
        out << ", switching to " << switchTo;
    }
    return out.str();
}

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.keystroke;
}

// The key code as the screen's key-down records it.
int recordedKeyCode(const Column& column, int keyCode)
{
    if (column.drill && keyCode == drillSpec(*column.drill).guard.keyRecordedAsZero) {
        return 0;
    }
    return keyCode;
}

class KeystrokeRules : public testing::TestWithParam<Row> {};

TEST_P(KeystrokeRules, OnEveryScreen)
{
    const Row& row = GetParam();
    const int typed = code(row.typed);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        const Cell& cell = row.cells[i];
        const KeyJudgement got = judgeKeystroke(
            column.screen, typed, recordedKeyCode(column, row.keyCode), column.digitsAllowed);
        const int expected = cell.asTyped ? typed : cell.character;
        EXPECT_TRUE(got.character == expected && got.switchTo == cell.switchTo)
            << row.keystroke << " on " << column.name << ": expected "
            << describe(expected, cell.switchTo) << ", got "
            << describe(got.character, got.switchTo);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keystrokes, KeystrokeRules, testing::ValuesIn(std::vector<Row>{
//Титул      Рус1       Рус2       Рус4       Рус5       Рус5#      Анг1       Анг2       Анг4
// Letters
{"а on the F key, Russian layout", u'а', 'F',
  keep,      keep,      keep,      keep,      keep,      keep,      us(u'f'),  us(u'f'),  us(u'f')},
{"f on the F key, US layout", u'f', 'F',
  ru(u'а'),  ru(u'а'),  ru(u'а'),  ru(u'а'),  ru(u'а'),  ru(u'а'),  keep,      keep,      keep},
{"Shift+B, US layout", u'B', 'B',
  ru(u'И'),  ru(u'И'),  ru(u'И'),  ru(u'И'),  ru(u'И'),  ru(u'И'),  keep,      keep,      keep},
{"Shift+H, Russian layout", u'Р', 'H',
  keep,      keep,      keep,      keep,      keep,      keep,      us(u'H'),  us(u'H'),  us(u'H')},
{"ж on the key right of L, Russian layout", u'ж', keycode::semicolon,
  keep,      keep,      keep,      keep,      keep,      keep,      us(u';'),  us(u';'),  us(u';')},
{"х on the [ key, Russian layout", u'х', keycode::leftBracket,
  keep,      keep,      keep,      keep,      keep,      keep,      usNone,    usNone,    usNone},
{"ё on the grave key, Russian layout", u'ё', keycode::grave,
  keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep,      usNone},
{"Shift+grave, Russian layout", u'Ё', keycode::grave,
  keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep},
//Титул      Рус1       Рус2       Рус4       Рус5       Рус5#      Анг1       Анг2       Анг4
// The US characters of the Russian letter keys
{"grave, US layout", u'`', keycode::grave,
  ru(u'ё'),  ru(u'ё'),  ru(u'ё'),  ru(u'ё'),  ru(u'ё'),  ru(u'ё'),  keep,      keep,      keep},
{"Shift+grave, US layout", u'~', keycode::grave,
  as(u'Ё'),  keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep},
{"[ key, US layout", u'[', keycode::leftBracket,
  ru(u'х'),  ru(u'х'),  ru(u'х'),  ru(u'х'),  ru(u'х'),  ru(u'х'),  keep,      keep,      keep},
{"Shift+] key, US layout", u'}', keycode::rightBracket,
  keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep},
{"; on the key right of L, US layout", u';', keycode::semicolon,
  ru(u'ж'),  ru(u'ж'),  ru(u'ж'),  ru(u'ж'),  ru(u'ж'),  ru(u'ж'),  keep,      us(u';'),  keep},
{"Shift+; key, US layout", u':', keycode::semicolon,
  ru(u'Ж'),  ru(u'Ж'),  ru(u'Ж'),  ru(u'Ж'),  ru(u'Ж'),  ru(u'Ж'),  keep,      us(u':'),  keep},
{"' key, US layout", u'\'', keycode::apostrophe,
  ru(u'э'),  ru(u'э'),  ru(u'э'),  ru(u'э'),  ru(u'э'),  ru(u'э'),  keep,      keep,      keep},
{"Shift+' key, US layout", u'"', keycode::apostrophe,
  ru(u'Э'),  ru(u'Э'),  ru(u'Э'),  ru(u'Э'),  ru(u'Э'),  ru(u'Э'),  keep,      us(u'"'),  keep},
{", key, US layout", u',', keycode::comma,
  ru(u'б'),  ru(u'б'),  ru(u'б'),  ru(u'б'),  ru(u'б'),  ru(u'б'),  keep,      keep,      keep},
{"Shift+, key, US layout", u'<', keycode::comma,
  ru(u'Б'),  ru(u'Б'),  ru(u'Б'),  ru(u'Б'),  ru(u'Б'),  ru(u'Б'),  keep,      keep,      keep},
{". key, US layout", u'.', keycode::fullStop,
  ru(u'ю'),  ru(u'ю'),  ru(u'ю'),  ru(u'ю'),  ru(u'ю'),  ru(u'ю'),  keep,      keep,      keep},
//Титул      Рус1       Рус2       Рус4       Рус5       Рус5#      Анг1       Анг2       Анг4
// The slash key: "/" "?" in the US layout, "." "," in the Russian layout
{"/ key, US layout", u'/', keycode::slash,
  drop,      ru(u'.'),  ru(u'.'),  drop,      drop,      drop,      drop,      keep,      drop},
{"Shift+/ key, US layout", u'?', keycode::slash,
  drop,      ru(u','),  ru(u','),  drop,      drop,      drop,      drop,      keep,      drop},
{"/ key, Russian layout", u'.', keycode::slash,
  drop,      keep,      keep,      ru(u'.'),  drop,      drop,      drop,      keep,      drop},
{"Shift+/ key, Russian layout", u',', keycode::slash,
  drop,      keep,      keep,      ru(u','),  drop,      drop,      drop,      keep,      drop},
//Титул      Рус1       Рус2       Рус4       Рус5       Рус5#      Анг1       Анг2       Анг4
// The backslash key
{"\\ key, US layout", u'\\', keycode::backslash,
  ru(u'\\'), ru(u'\\'), ru(u'\\'), ru(u'\\'), ru(u'\\'), ru(u'\\'), drop,      drop,      drop},
{"Shift+\\ key, US layout", u'|', keycode::backslash,
  keep,      keep,      keep,      keep,      keep,      keep,      drop,      drop,      drop},
{"Shift+\\ key, Russian layout", u'/', keycode::backslash,
  drop,      ru(u'ю'),  ru(u'ю'),  drop,      drop,      drop,      drop,      drop,      drop},
//Титул      Рус1       Рус2       Рус4       Рус5       Рус5#      Анг1       Анг2       Анг4
// The digit row, where the two layouts put different punctuation on Shift
{"1 key", u'1', '1',
  drop,      drop,      drop,      drop,      drop,      keep,      drop,      drop,      drop},
{"Shift+1 key", u'!', '1',
  drop,      keep,      keep,      keep,      keep,      keep,      drop,      drop,      drop},
{"Shift+2 key, US layout", u'@', keycode::digit2,
  drop,      ru(u'"'),  ru(u'"'),  keep,      ru(u'"'),  ru(u'"'),  drop,      drop,      drop},
{"Shift+2 key, Russian layout", u'"', keycode::digit2,
  drop,      keep,      keep,      ru(u'"'),  keep,      keep,      drop,      drop,      drop},
{"Shift+3 key, Russian layout", u'№', '3',
  drop,      keep,      keep,      keep,      keep,      keep,      drop,      drop,      drop},
{"Shift+4 key, US layout", u'$', keycode::digit4,
  drop,      ru(u';'),  ru(u';'),  keep,      ru(u';'),  ru(u';'),  drop,      drop,      drop},
{"Shift+4 key, Russian layout", u';', keycode::digit4,
  drop,      keep,      keep,      ru(u';'),  keep,      keep,      drop,      drop,      drop},
{"Shift+6 key, US layout", u'^', keycode::digit6,
  drop,      ru(u':'),  ru(u':'),  ru(u':'),  ru(u':'),  ru(u':'),  drop,      drop,      drop},
{"Shift+6 key, Russian layout", u':', keycode::digit6,
  drop,      keep,      keep,      ru(u':'),  keep,      keep,      drop,      drop,      drop},
{"Shift+7 key, Russian layout", u'?', '7',
  drop,      ru(u','),  ru(u','),  drop,      drop,      drop,      drop,      drop,      drop},
{"- key", u'-', keycode::minus,
  drop,      keep,      keep,      keep,      keep,      keep,      drop,      drop,      drop},
{"= key", u'=', keycode::equals,
  drop,      keep,      keep,      keep,      keep,      keep,      drop,      drop,      drop},
//Титул      Рус1       Рус2       Рус4       Рус5       Рус5#      Анг1       Анг2       Анг4
// Elsewhere
{"5 on the keypad", u'5', 101,
  keep,      drop,      drop,      drop,      drop,      keep,      keep,      keep,      keep},
{"space bar", u' ', keycode::space,
  keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep},
{"Backspace", u'\b', keycode::backspace,
  keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep,      keep},
// 191, the number of the slash key, taken as a character: no key of either layout types it.
{"ї from no key", u'ї', 0,
  ru(u'ї'),  ru(u'ї'),  ru(u'ї'),  ru(u'ї'),  ru(u'ї'),  ru(u'ї'),  keep,      keep,      keep},
}));
// clang-format on

// Levels 1 and 2 count a keystroke right when it hits the target; a dropped one never does.
TEST(KeystrokeRules, ADroppedKeystrokeNeverHitsTheTarget)
{
    EXPECT_TRUE(hitsTarget({'a', 0}, 'a'));
    EXPECT_TRUE(hitsTarget({code(u'а'), russianLayout}, code(u'а')));
    EXPECT_FALSE(hitsTarget({'a', 0}, 'b'));
    EXPECT_FALSE(hitsTarget({0, 0}, 0));
}

}  // namespace

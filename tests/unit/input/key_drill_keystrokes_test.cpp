#include "core/platform.h"
#include "drills/character_targets.h"
#include "input/cp1251.h"
#include "input/keystroke_rules.h"
#include "input/physical_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

enum class Layout { English, Russian };

// What a physical key types in a layout, as a Windows-1251 code (-1 when it types nothing).
int typed(int virtualKey, bool shift, Layout layout)
{
    const PhysicalKey* key = keyByVirtualKey(virtualKey);
    if (key == nullptr) {
        ADD_FAILURE() << "no key " << virtualKey;
        return -1;
    }
    const char16_t unicode = layout == Layout::English ? (shift ? key->usShift : key->us)
                                                       : (shift ? key->ruShift : key->ru);
    return cp1251::fromUnicode(QChar(unicode));
}

TypingScreen screenOf(CharacterSet drill)
{
    return drill == CharacterSet::Russian ? TypingScreen::Рус1 : TypingScreen::Анг1;
}

// A keystroke for the messages: the drill, the layout, the key by its US keysym, the target.
void printKeystroke(CharacterSet drill, std::optional<Layout> layout, int virtualKey, bool shift,
                    int target, std::ostream* os)
{
    *os << (drill == CharacterSet::Russian ? "Russian" : "English") << " drill";
    if (layout) {
        *os << (*layout == Layout::Russian ? ", Russian layout" : ", US layout");
    }
    const PhysicalKey* key = keyByVirtualKey(virtualKey);
    *os << ": " << (shift ? "Shift+" : "") << (key != nullptr ? key->keysym : "?") << " (key "
        << virtualKey << ')';
    if (target != 0) {
        *os << " for '" << QString(cp1251::toUnicode(target)).toStdString() << "' (" << target
            << ')';
    }
}

// What the drill's screen makes of a keystroke, and whether it hits the target.
struct Outcome {
    int character;
    uint32_t switchTo;
    bool right;
};

Outcome judge(TypingScreen screen, int character, int virtualKey, int target)
{
    const KeyJudgement judgement = judgeKeystroke(screen, character, virtualKey);
    return {judgement.character, judgement.switchTo, hitsTarget(judgement, target)};
}

Outcome check(CharacterSet drill, int virtualKey, bool shift, Layout layout, int target)
{
    return judge(screenOf(drill), typed(virtualKey, shift, layout), virtualKey, target);
}

Layout ownLayout(CharacterSet drill)
{
    return drill == CharacterSet::Russian ? Layout::Russian : Layout::English;
}

// The input language a drill switches to after a keystroke typed in the other one.
uint32_t ownInputLanguage(CharacterSet drill)
{
    return drill == CharacterSet::Russian ? russianLayout : englishLayout;
}

// The physical key that types a target right, in either layout.
struct RightKey {
    CharacterSet drill;
    int target;
    int virtualKey;
    bool shift;
};

void PrintTo(const RightKey& c, std::ostream* os)
{
    printKeystroke(c.drill, std::nullopt, c.virtualKey, c.shift, c.target, os);
}

class TargetTypedRight : public testing::TestWithParam<RightKey> {};

// In the drill's own layout the key counts as typed; in the other one the character is read
// by its key, counts right, and the input language goes back to the drill's own.
TEST_P(TargetTypedRight, InBothLayouts)
{
    const RightKey c = GetParam();
    for (Layout layout : {Layout::English, Layout::Russian}) {
        const Outcome verdict = check(c.drill, c.virtualKey, c.shift, layout, c.target);
        const bool foreign = layout != ownLayout(c.drill);
        EXPECT_TRUE(verdict.right) << "typed " << typed(c.virtualKey, c.shift, layout)
                                   << " counted as " << verdict.character;
        EXPECT_EQ(verdict.character, c.target);
        EXPECT_EQ(verdict.switchTo, foreign ? ownInputLanguage(c.drill) : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Russian, TargetTypedRight,
    testing::ValuesIn(std::vector<RightKey>{
        {CharacterSet::Russian, 224, 70, false},   // а on the F key
        {CharacterSet::Russian, 233, 81, false},   // й on Q
        {CharacterSet::Russian, 255, 90, false},   // я on Z
        {CharacterSet::Russian, '"', 50, true},    // Shift+2: "@" in the US layout
        {CharacterSet::Russian, ';', 52, true},    // Shift+4: "$"
        {CharacterSet::Russian, ':', 54, true},    // Shift+6: "^"
        {CharacterSet::Russian, ',', 191, true},   // Shift with the key of "/": "?"
        {CharacterSet::Russian, '.', 191, false},  // the key of "/"
        {CharacterSet::Russian, 230, 186, false},  // ж on the key of ";"
        {CharacterSet::Russian, 253, 222, false},  // э on the key of "'"
        {CharacterSet::Russian, 245, 219, false},  // х on the key of "["
        {CharacterSet::Russian, 250, 221, false},  // ъ on the key of "]"
        {CharacterSet::Russian, 225, 188, false},  // б on the key of ","
        {CharacterSet::Russian, 254, 190, false},  // ю on the key of "."
    }));

INSTANTIATE_TEST_SUITE_P(English, TargetTypedRight,
                         testing::ValuesIn(std::vector<RightKey>{
                             {CharacterSet::English, 'f', 70, false},  // "а" in the Russian layout
                             {CharacterSet::English, 'q', 81, false},
                             {CharacterSet::English, 'z', 90, false},
                             {CharacterSet::English, '"', 222, true},   // "Э"
                             {CharacterSet::English, ';', 186, false},  // "ж"
                             {CharacterSet::English, ':', 186, true},   // "Ж"
                             {CharacterSet::English, ',', 188, false},  // "б"
                             {CharacterSet::English, '.', 190, false},  // "ю"
                         }));

// Keystrokes that can never be right, whatever the target.
struct WrongKey {
    const char* what;
    CharacterSet drill;
    Layout layout;
    int virtualKey;
    bool shift;
    int target;     // the target the keystroke seems to aim at
    int countedAs;  // the character the check leaves
    bool switchLayout;
};

void PrintTo(const WrongKey& c, std::ostream* os)
{
    printKeystroke(c.drill, c.layout, c.virtualKey, c.shift, c.target, os);
}

class AlwaysWrong : public testing::TestWithParam<WrongKey> {};

TEST_P(AlwaysWrong, CountsAsAnError)
{
    const WrongKey c = GetParam();
    const Outcome verdict = check(c.drill, c.virtualKey, c.shift, c.layout, c.target);
    EXPECT_FALSE(verdict.right);
    EXPECT_EQ(verdict.character, c.countedAs);
    EXPECT_EQ(verdict.switchTo, c.switchLayout ? ownInputLanguage(c.drill) : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlwaysWrong,
    testing::ValuesIn(std::vector<WrongKey>{
        {"RussianMainRowDigit", CharacterSet::Russian, Layout::Russian, 49, false, 0, 0, false},
        {"RussianDigitInUsLayout", CharacterSet::Russian, Layout::English, 55, false, 0, 0, false},
        {"RussianCapital", CharacterSet::Russian, Layout::Russian, 70, true, 224, 192, false},
        // A Latin capital is still corrected, and still wrong.
        {"RussianLatinCapital", CharacterSet::Russian, Layout::English, 70, true, 224, 192, true},
        // In the US layout "," on its own key is the Russian "б", never the comma.
        {"RussianUsComma", CharacterSet::Russian, Layout::English, 188, false, ',', 225, true},
        // Shift+2 types the double quote mark in the Russian layout, but the key is a digit key.
        {"EnglishQuoteOnDigitKey", CharacterSet::English, Layout::Russian, 50, true, '"', 0, false},
        {"EnglishMainRowDigit", CharacterSet::English, Layout::English, 49, false, 0, 0, false},
        {"EnglishKeyOfEqual", CharacterSet::English, Layout::English, 187, false, 0, 0, false},
        {"EnglishKeyOfMinus", CharacterSet::English, Layout::English, 189, false, 0, 0, false},
        // The Russian layout types "." on the key of "/": refused by its key.
        {"EnglishDotOnSlashKey", CharacterSet::English, Layout::Russian, 191, false, '.', 0, false},
        {"EnglishBackslashKey", CharacterSet::English, Layout::English, 220, false, 0, 0, false},
        {"EnglishCapital", CharacterSet::English, Layout::English, 70, true, 'f', 'F', false},
        {"EnglishCyrillicCapital", CharacterSet::English, Layout::Russian, 70, true, 'f', 'F',
         true},
        // "ё" has no Latin counterpart and is not translated.
        {"EnglishYo", CharacterSet::English, Layout::Russian, 192, false, 'a', 184, false},
    }),
    [](const auto& info) { return std::string(info.param.what); });

// Keypad digits (key codes 96 to 105) type the same in both layouts. The Russian drill refuses
// every digit character; the English drill lets them through, and they are no targets.
TEST(KeyChecks, KeypadDigitsAreWrong)
{
    for (int digit = 0; digit <= 9; ++digit) {
        const Outcome russian = judge(TypingScreen::Рус1, '0' + digit, 96 + digit, 224);
        EXPECT_EQ(russian.character, 0);
        EXPECT_FALSE(russian.right);
        const Outcome english = judge(TypingScreen::Анг1, '0' + digit, 96 + digit, 'a');
        EXPECT_EQ(english.character, '0' + digit);
        EXPECT_FALSE(english.right);
        EXPECT_EQ(english.switchTo, 0u);
    }
}

// Before the first target is drawn the target is 0; a refused keystroke is 0 too, but a
// refusal is never a right answer.
TEST(KeyChecks, ARefusedKeystrokeIsWrongEvenBeforeTheFirstTarget)
{
    EXPECT_FALSE(judge(TypingScreen::Рус1, '5', 53, 0).right);
    EXPECT_FALSE(judge(TypingScreen::Анг1, '5', 53, 0).right);
    EXPECT_FALSE(judge(TypingScreen::Анг1, '"', 50, 0).right);
}

}  // namespace

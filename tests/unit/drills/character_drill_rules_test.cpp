/*
 * Checks how a keystroke in the two character drills is judged: which character it counts as,
 * which layout it asks for, and whether it hits the target. Cases come from two sources, a
 * generator that types each target on its key in both layouts and handwritten tables of special
 * keys, and all of them run through the same test by way of judge(). The last test covers the
 * drawing of targets: the ends of the range and the number of targets in it.
 */
#include "core/platform.h"
#include "drills/character_targets.h"
#include "input/cp1251.h"
#include "input/keystroke_rules.h"
#include "input/physical_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Drill { Russian, English };
enum class Typed { InRussian, InLatin };

// One keystroke: what the key typed, the key code the guard recorded, what was shown.
struct KeystrokeCase {
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    std::string name;
    Drill drill;
    // A Windows-1251 code, like the target and the expected character: 224 is "а".
    int character;
    // Tells apart keys that type the same character: '5' comes with 53 from the main row but with
    // 101 from the keypad.
    int keyCode;
    // 0 while no target has been shown yet.
    int target;
    // 0 when the keystroke is refused or has no counterpart in the drill's alphabet.
    int expectedCharacter;
    // The handle of the layout to activate, or 0 to leave the layout alone.
    uint32_t expectedSwitch;
    bool right;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const KeystrokeCase& c, std::ostream* os)
{
    *os << c.name;
}

KeyJudgement judge(const KeystrokeCase& c)
{
    return judgeKeystroke(c.drill == Drill::Russian ? TypingScreen::Рус2 : TypingScreen::Анг2,
                          c.character, c.keyCode);
}

class CharacterCheckTest : public testing::TestWithParam<KeystrokeCase> {};

TEST_P(CharacterCheckTest, JudgesTheKeystroke)
{
    const KeystrokeCase& c = GetParam();
    const KeyJudgement judgement = judge(c);
    EXPECT_EQ(judgement.character, c.expectedCharacter);
    EXPECT_EQ(judgement.switchTo, c.expectedSwitch);
    // The hit is decided on the judged character, not the typed one: a Latin '.' from key 190 hits
    // the target "ю".
    EXPECT_EQ(hitsTarget(judgement, c.target), c.right);
}

// Every target of a drill, typed on its own key in both layouts: the key of the target in the
// drill's own layout, with the same Shift state, whatever layout is active.
std::vector<KeystrokeCase> everyTargetInBothLayouts(Drill drill)
{
    std::vector<KeystrokeCase> cases;
    const bool russian = drill == Drill::Russian;
    // Starts at 1 because 0 means that no target is shown.
    for (int target = 1; target < 256; ++target) {
        if (!(russian ? isCharacterTarget(CharacterSet::Russian, target)
                      : isCharacterTarget(CharacterSet::English, target))) {
            continue;
        }
        const QChar wanted = cp1251::toUnicode(target);
        const PhysicalKey* found = nullptr;
        bool shift = false;
        for (const PhysicalKey& key : physicalKeys()) {
            const char16_t plain = russian ? key.ru : key.us;
            const char16_t shifted = russian ? key.ruShift : key.usShift;
            if (plain == wanted.unicode() || shifted == wanted.unicode()) {
                found = &key;
                // Shift is needed only if the plain character differs, so a key that types the
                // target both ways is pressed without it.
                shift = plain != wanted.unicode();
                break;
            }
        }
        if (found == nullptr) {
            ADD_FAILURE() << "no key types target " << target;
            continue;
        }
        // What the same key with the same Shift state types when the wrong layout is active: for
        // the target "а" that is the Latin "f".
        const char16_t other =
            russian ? (shift ? found->usShift : found->us) : (shift ? found->ruShift : found->ru);
        const int otherCode = cp1251::fromUnicode(QChar(other));
        // On the English screen the slash key is recorded as 0.
        const int k = (!russian && found->virtualKey == 191) ? 0 : found->virtualKey;
        // One key can carry two targets, as the Russian full stop and comma do, so the suffix
        // keeps their test names apart.
        const std::string label = std::string(found->keysym) + (shift ? "_shift" : "");
        // The double quote (34), colon (58) and semicolon (59) ask for the English layout even
        // when typed in it. Any other target typed in its drill's own layout asks for no switch.
        const bool ownSwitches = !russian && (target == 34 || target == 58 || target == 59);
        cases.push_back({label + "_own_layout", drill, target, k, target, target,
                         ownSwitches ? englishLayout : 0u, true});
        // Typed in the wrong layout, the key still counts as the target and is right, but the
        // drill's layout is asked for.
        cases.push_back({label + "_other_layout", drill, otherCode, k, target, target,
                         russian ? russianLayout : englishLayout, true});
    }
    // Two cases a target: 74 for the 37 Russian targets and 62 for the 31 English ones, if each
    // has a key.
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RussianTargets, CharacterCheckTest,
                         testing::ValuesIn(everyTargetInBothLayouts(Drill::Russian)),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(EnglishTargets, CharacterCheckTest,
                         testing::ValuesIn(everyTargetInBothLayouts(Drill::English)),
                         [](const auto& info) { return info.param.name; });

// Windows-1251 codes under Cyrillic names: this "а" is 224, while the Latin 'a' in the English
// table is 97.
constexpr int а = 224;
constexpr int А = 192;
constexpr int ю = 254;

// Digits are refused by key code: they give character 0 and no switch. The full stop shows why the
// character alone is not enough: with key 191 it is the Russian full stop and stays, with key 190
// it was typed in the Latin layout and becomes "ю" (254) with a switch to Russian. The rows marked
// true are the hits that border on the refusals.
INSTANTIATE_TEST_SUITE_P(
    RussianRefusals, CharacterCheckTest,
    testing::ValuesIn(std::vector<KeystrokeCase>{
        {"main_row_digit", Drill::Russian, '1', 49, а, 0, 0, false},
        {"keypad_digit", Drill::Russian, '5', 101, а, 0, 0, false},
        {"digit_before_first_target", Drill::Russian, '7', 55, 0, 0, 0, false},
        {"russian_capital", Drill::Russian, А, 70, а, А, 0, false},
        {"latin_capital_becomes_russian_capital", Drill::Russian, 'F', 70, а, А, russianLayout,
         false},
        {"latin_full_stop_key_gives_yu", Drill::Russian, '.', 190, '.', ю, russianLayout, false},
        {"latin_full_stop_key_when_yu_shown", Drill::Russian, '.', 190, ю, ю, russianLayout, true},
        {"russian_full_stop_on_slash_key", Drill::Russian, '.', 191, '.', '.', 0, true},
        {"latin_slash_is_the_russian_full_stop", Drill::Russian, '/', 191, '.', '.', russianLayout,
         true},
        {"space_is_wrong", Drill::Russian, ' ', 32, а, ' ', 0, false},
        {"yo_is_no_target", Drill::Russian, 184, 192, а, 184, 0, false},
        {"wrong_letter", Drill::Russian, 225, 188, а, 225, 0, false},
    }),
    [](const auto& info) { return info.param.name; });

// The main row is refused by its key even where the character matches the target, while a keypad
// digit gets through and is simply wrong. Key code 0 is the slash key, as this screen records it.
// "Ф" (212) on key 65 turns into 'A', but "х" (245) on key 219 has no Latin letter: the character
// is 0, yet the English layout is still asked for.
INSTANTIATE_TEST_SUITE_P(
    EnglishRefusals, CharacterCheckTest,
    testing::ValuesIn(std::vector<KeystrokeCase>{
        {"main_row_digit", Drill::English, '2', 50, 'a', 0, 0, false},
        // Shift+2 in the Russian layout is a double quote, still refused by its key.
        {"russian_shift_2_double_quote", Drill::English, '"', 50, '"', 0, 0, false},
        {"russian_shift_4_semicolon", Drill::English, ';', 52, ';', 0, 0, false},
        {"equals_key", Drill::English, '=', 187, 'a', 0, 0, false},
        {"minus_key", Drill::English, '-', 189, 'a', 0, 0, false},
        {"backslash_key", Drill::English, '\\', 220, 'a', 0, 0, false},
        {"keypad_digit_passes_but_is_wrong", Drill::English, '5', 101, 'a', '5', 0, false},
        {"latin_slash_is_wrong", Drill::English, '/', 0, '.', '/', 0, false},
        {"latin_question_mark_is_wrong", Drill::English, '?', 0, ',', '?', 0, false},
        {"russian_comma_on_slash_key", Drill::English, ',', 0, ',', ',', 0, true},
        {"latin_capital", Drill::English, 'A', 65, 'a', 'A', 0, false},
        {"russian_capital_becomes_latin_capital", Drill::English, 212, 65, 'a', 'A', englishLayout,
         false},
        {"russian_kha_has_no_latin_letter", Drill::English, 245, 219, 'a', 0, englishLayout, false},
        {"kha_before_first_target", Drill::English, 245, 219, 0, 0, englishLayout, false},
    }),
    [](const auto& info) { return info.param.name; });

TEST(CharacterDraws, CoverEveryTargetAndNothingElseOfTheRange)
{
    // r runs over [0, 1): the draw covers 33..255 (Russian) and 34..122 (English).
    EXPECT_EQ(characterCandidate(CharacterSet::Russian, 0.0), 33);
    // 33 to 255 are 223 codes, so a draw just under 1 must land on the last of them; the English
    // range has 89.
    EXPECT_EQ(characterCandidate(CharacterSet::Russian, 0.999999), 255);
    EXPECT_EQ(characterCandidate(CharacterSet::English, 0.0), 34);
    EXPECT_EQ(characterCandidate(CharacterSet::English, 0.999999), 122);
    int russianTargets = 0;
    int englishTargets = 0;
    for (int code = 0; code < 256; ++code) {
        russianTargets += isCharacterTarget(CharacterSet::Russian, code) ? 1 : 0;
        englishTargets += isCharacterTarget(CharacterSet::English, code) ? 1 : 0;
    }
    // The 32 small letters from 224 to 255 and five punctuation marks; in English, 26 letters and
    // the same five marks.
    EXPECT_EQ(russianTargets, 37);
    EXPECT_EQ(englishTargets, 31);
    EXPECT_FALSE(isCharacterTarget(CharacterSet::Russian, 184)) << "ё is not a target";
    EXPECT_FALSE(isCharacterTarget(CharacterSet::Russian, 223)) << "capitals are not targets";
}

}  // namespace

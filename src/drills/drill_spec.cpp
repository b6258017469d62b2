/*
 * Holds the settings of the seven drill screens as compile-time rows and hands one out by drill
 * code. A row names only the fields in which it departs from the defaults in the header, so
 * changing a default there changes each row that leaves that field out. Designated initializers
 * must keep the order in which the fields are declared. Level 1 rows supply functions for the
 * keyboard and its placements, and rows with a typing box supply a list function; elsewhere these
 * pointers stay null, so code using them has to know the level or test them first.
 */
#include "drills/drill_spec.h"

#include "drills/keyboard/keyboard_pictures.h"
#include "drills/target_lists.h"

#include <algorithm>
#include <array>

namespace {

// The Caps Lock texts come in two forms because the drills want opposite states: the rows for
// Russian levels 2 to 4 ask for the key to be switched off, the other four ask for it to be
// pressed.
constexpr const char* switchOff = "Отключите клавишу Caps Lock!";
constexpr const char* pressKey = "Нажмите клавишу Caps Lock!";
// Shared by the two word drills. The phrase row spells out its own caption, and the character rows
// keep the default from DrillSpec. The leading space is part of the caption in all three.
constexpr const char* words = " к-во слов";

// The third value is the bold flag, so this helper and arialBold give bold fonts only. A row that
// wants regular type writes the FontSpec with two values, as the start button of рус1 does, and
// bold stays false.
constexpr FontSpec msSansSerif(double points)
{
    return {"MS Sans Serif", points, true};
}

constexpr FontSpec arialBold(double points)
{
    return {"Arial", points, true};
}

// The warning colour goes with the warning text: rows with switchOff use navy and rows with
// pressKey use blue192. Change both together to keep the pairing.
constexpr Rgb navy{0, 0, 128};
constexpr Rgb blue192{0, 0, 192};

// Russian level 1: keys of the ЙЦУКЕН picture.
constexpr DrillSpec рус1{
    .drill = DrillCode::Ру1,
    .capsWarning = pressKey,
    .guard = {.capsSignal = CapsSignal::None},
    .thresholds = {.onResult = 35, .atLimit = 35},
    .limitTest = LimitTest::AtLeast,
    .clearsTitleMinutesAtLimit = true,
    .startIsDefaultButton = false,
    .characters = CharacterSet::Russian,
    .look = {.startFont = {"Arial", 13.5},
             .warning = {6015, 345},
             .warningColour = blue192,
             .countersFont = msSansSerif(12),
             .errorsFont = arialBold(12),
             .captionsFont = arialBold(12)},
    .placement = {.keyboard = russianKeyboard, .placements = russianPlacements},
};

// Russian level 2: one character on the big button.
constexpr DrillSpec рус2{
    .drill = DrillCode::Ру2,
    .capsWarning = switchOff,
    .guard = {.capsSignal = CapsSignal::Beep},
    .thresholds = {.onResult = 35, .atLimit = 40},
    .characters = CharacterSet::Russian,
    .look = {.windowCaption = "русский",
             .warning = {4215, 375},
             .warningColour = navy,
             .warningFont = msSansSerif(12),
             .opaqueLabels = true,
             .catcher = {1395, 465}},
};

// Russian level 3: words.
constexpr DrillSpec рус4{
    .drill = DrillCode::Ру3,
    .catcher = KeyCatcherKind::TextBox,
    .unitCaption = words,
    .capsWarning = switchOff,
    .guard = {.capsSignal = CapsSignal::Beep, .menuKeyBursts = true},
    .thresholds = {.onResult = 8, .atLimit = 8},
    .progressMaximumOn = ProgressMaximumOn::Start,
    .list = russianWords,
    .look = {.warning = {4215, 345},
             .warningColour = navy,
             .countersFont = msSansSerif(12),
             .target = {7965, 1452},
             .box = {7725, 612}},
};

// Russian level 4: phrases.
constexpr DrillSpec рус5{
    .drill = DrillCode::Ру4,
    .catcher = KeyCatcherKind::TextBox,
    .unitCaption = " к-во фраз",
    .capsWarning = switchOff,
    .guard = {.capsSignal = CapsSignal::BeepAndPenalty,
              .menuKeyBursts = true,
              .resultEndsBurst = false},
    .thresholds = {.onResult = 3, .atLimit = 4},
    .progressMaximumOn = ProgressMaximumOn::Start,
    .list = russianPhrases,
    .look = {.warning = {4215, 315},
             .warningColour = navy,
             .countersFont = msSansSerif(12),
             .backdrop = Backdrop::ActiveBorder,
             .target = {10575, 975},
             .targetFont = {"Arial", 24},
             .box = {9975, 612}},
};

// English level 1: keys of the QWERTY picture, on the plain screen colour.
constexpr DrillSpec анг1{
    .drill = DrillCode::Ан1,
    .capsWarning = pressKey,
    .guard = {.capsSignal = CapsSignal::ErrorAndPenalty,
              .cursorY = 400,
              .burstTicks = 4,
              .punishesEditingKeys = true,
              .closeRule = CloseRule::RefusedAfterFirstBurst},
    .thresholds = {.onResult = 35, .atLimit = 35},
    .limitTest = LimitTest::AtLeast,
    .progressMaximumOn = ProgressMaximumOn::Start,
    .characters = CharacterSet::English,
    .look = {.startHeight = 585,
             .resultFont = arialBold(11.25),
             .warning = {6015, 345},
             .warningColour = blue192,
             .countersFont = msSansSerif(9.75),
             .errorsFont = arialBold(11.25),
             .captionsFont = arialBold(11.25),
             .opaqueLabels = true,
             .backgroundPicture = false},
    .placement = {.keyboard = englishKeyboard, .placements = englishPlacements},
};

// English level 2: one character on the big button.
constexpr DrillSpec анг2{
    .drill = DrillCode::Ан2,
    .capsWarning = pressKey,
    .guard = {.capsSignal = CapsSignal::ErrorAndPenalty,
              .keyRecordedAsZero = keycode::slash,
              .cursorY = 400,
              .punishesEditingKeys = true},
    .thresholds = {.onResult = 40, .atLimit = 40},
    .characters = CharacterSet::English,
    .look = {.windowCaption = "english",
             .warning = {6525, 345},
             .warningColour = blue192,
             .countersFont = msSansSerif(9.75),
             .errorsFont = arialBold(11.25),
             .captionsFont = arialBold(11.25),
             .opaqueLabels = true,
             .catcher = {1095, 615}},
};

// English level 3: words.
constexpr DrillSpec анг4{
    .drill = DrillCode::Ан3,
    .catcher = KeyCatcherKind::TextBox,
    .unitCaption = words,
    .capsWarning = pressKey,
    .guard = {.capsSignal = CapsSignal::ErrorAndPenalty, .menuKeyBursts = true},
    .thresholds = {.onResult = 10, .atLimit = 10},
    .progressMaximumOn = ProgressMaximumOn::Start,
    .list = englishWords,
    .look = {.warning = {7395, 345},
             .warningColour = blue192,
             .warningFont = arialBold(11.25),
             .countersFont = arialBold(11.25),
             .captionsFont = arialBold(11.25),
             .target = {6915, 1452},
             .box = {6825, 612},
             .boxColour = {255, 255, 128},
             .boxBorder = false},
};

// In the order of DrillCode, one row per drill.
constexpr auto table =
    std::to_array<const DrillSpec*>({&рус1, &рус2, &рус4, &рус5, &анг1, &анг2, &анг4});
// std::to_array takes its length from the list, so a forgotten or extra row would otherwise change
// the size unnoticed; this stops the build instead.
static_assert(table.size() == drillCount, "one row per drill");
// Rows are found by position, so the order has to match the enum values. The variable names are no
// guide to it: рус4 carries Ру3, рус5 carries Ру4 and анг4 carries Ан3. Swapping &рус4 and &рус5
// would give the word screen the phrase settings, and this check refuses to compile that.
static_assert(std::ranges::all_of(allDrills,
                                  [](DrillCode drill) {
                                      return table[static_cast<std::size_t>(drill)]->drill == drill;
                                  }),
              "each row in the place of its drill");

}  // namespace

// The code serves directly as the index, with no range check, so it must be one of the enum's
// drills. The reference is to a constant that lasts for the whole program and can be kept.
const DrillSpec& drillSpec(DrillCode drill)
{
    return *table[static_cast<std::size_t>(drill)];
}

// Looks at the key code alone and knows nothing of the drill. Whether such a key costs the pupil
// anything is the punishesEditingKeys field, which only анг1 and анг2 set, so the two have to be
// consulted together.
bool isPunishedEditingKey(int keyCode)
{
    switch (keyCode) {
        case keycode::backspace:
        case keycode::enter:
        case keycode::ctrl:
        case keycode::alt:
        case keycode::leftArrow:
        case keycode::upArrow:
        case keycode::rightArrow:
        case keycode::downArrow:
        case keycode::deleteKey:
            return true;
        default:
            return false;
    }
}

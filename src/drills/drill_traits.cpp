/*
 * Keeps the behaviour of the seven drill screens in one constant table and hands out a row by
 * drill code. The rows are filled by position, so their values must follow the field order of
 * DrillTraits exactly: neighbouring flags and numbers share a type, and two swapped values would
 * still compile.
 */
#include "drills/drill_traits.h"

#include <array>

namespace {

constexpr const char* switchOff = "Отключите клавишу Caps Lock!";
constexpr const char* pressKey = "Нажмите клавишу Caps Lock!";
// Used by the level 1 and 2 rows; the word and phrase rows write their captions in place.
constexpr const char* characters = " к-во знаков";

using enum KeyCatcherKind;
using enum LimitTest;
using enum CapsSignal;
using enum CloseRule;

// In the order of DrillCode.
constexpr std::array<DrillTraits, drillCount> table{{
    // drill, level, catcher, unit, warning, caps, L result, L limit, limit test,
    // key as 0, menu key, cursor, ticks, punished, close, result ends burst,
    // progress maximum on start, clear title minutes, Enter clicks "Пуск"
    {DrillCode::Ру1, 1, Button, characters, pressKey, None, 35, 35, AtLeast, 0, false, 600, 100, 10,
     false, Refused, true, false, true, false},
    {DrillCode::Ру2, 2, Button, characters, switchOff, Beep, 35, 40, Exactly, 0, false, 600, 100,
     10, false, Refused, true, false, false, true},
    {DrillCode::Ру3, 3, TextBox, " к-во слов", switchOff, Beep, 8, 8, Exactly, 0, true, 600, 100,
     10, false, Refused, true, true, false, true},
    {DrillCode::Ру4, 4, TextBox, " к-во фраз", switchOff, BeepAndPenalty, 3, 4, Exactly, 0, true,
     600, 100, 10, false, Refused, false, true, false, true},
    {DrillCode::Ан1, 1, Button, characters, pressKey, ErrorAndPenalty, 35, 35, AtLeast, 0, false,
     600, 400, 4, true, RefusedAfterFirstBurst, true, true, false, true},
    {DrillCode::Ан2, 2, Button, characters, pressKey, ErrorAndPenalty, 40, 40, Exactly,
     keycode::slash, false, 600, 400, 10, true, Refused, true, false, false, true},
    {DrillCode::Ан3, 3, TextBox, " к-во слов", pressKey, ErrorAndPenalty, 10, 10, Exactly, 0, true,
     600, 100, 10, false, Refused, true, true, false, true},
}};

}  // namespace

// Picks the row by the numeric value of the code and does not look at the row's own drill field. A
// new drill therefore needs its row at the matching position; an absent last row would read as
// zeros and null captions.
const DrillTraits& drillTraits(DrillCode drill)
{
    return table[static_cast<std::size_t>(drill)];
}

// A plain test of the key code; the punishesEditingKeys column, true for Ан1 and Ан2, says whether
// a drill acts on it.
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

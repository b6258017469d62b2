#pragma once

#include "drills/keyboard/key_targets.h"

// How the key-picture drills judge a keystroke. Characters are Windows-1251 codes, key codes
// Windows virtual-key codes of the physical key, so a character typed with the other input
// language active still counts by the key it came from.

struct KeyVerdict {
    int character = 0;          // what the keystroke counts as; 0 when it was refused
    bool switchLayout = false;  // a wrong-layout character was translated: switch to the drill's
    bool right = false;         // the character is the target
};

// `character` as typed, `keyCode` as recorded on key-down, `target` the current target.
KeyVerdict checkRussianKey(int character, int keyCode, int target);
KeyVerdict checkEnglishKey(int character, int keyCode, int target);

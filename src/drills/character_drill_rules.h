#pragma once

#include <cstdint>

struct Сеанс;

// The rules of the one-character drills: which characters are targets, how a target is drawn
// and how a keystroke is judged, with the wrong-layout correction.

bool isRussianCharacterTarget(int code);  // " , . : ; and а to я (no ё)
bool isEnglishCharacterTarget(int code);  // " , . : ; and a to z

// One draw from r in [0, 1): a code that may or may not be a target; the screen draws again
// until it is a target different from the previous one.
int russianCharacterDraw(double r);
int englishCharacterDraw(double r);

struct CharacterJudgement {
    int character = 0;          // the character after the correction; 0 when swallowed
    uint32_t switchLayout = 0;  // the input language to activate, or 0 to leave it
    bool right = false;
};

// The keystroke check of the Russian drill: `character` as typed, `keyCode` as the key guard
// recorded it, `target` the character shown. The correction goes through `знак` of the run
// record, as every typing control of the program does it.
CharacterJudgement judgeRussianCharacter(Сеанс& сеанс, int character, int keyCode, int target);
// The same for the English drill.
CharacterJudgement judgeEnglishCharacter(Сеанс& сеанс, int character, int keyCode, int target);

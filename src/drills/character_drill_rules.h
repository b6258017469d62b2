#pragma once

// The targets of the one-character drills and how one is drawn. How a keystroke is judged is
// in input/keystroke_rules.h.

bool isRussianCharacterTarget(int code);  // " , . : ; and а to я (no ё)
bool isEnglishCharacterTarget(int code);  // " , . : ; and a to z

// One draw from r in [0, 1): a code that may or may not be a target; the screen draws again
// until it is a target different from the previous one.
int russianCharacterDraw(double r);
int englishCharacterDraw(double r);

#pragma once

#include <QString>

#include <cstdint>

// What one keystroke becomes on each screen that takes typing: the title's surname field and
// the seven drills. Each screen judges a keystroke by the character the active layout typed
// (a Windows-1251 code) and the key code its key-down recorded, refuses what it does not take,
// and reads a character typed with the other input language by its key: it becomes the
// character of the same key in the screen's own layout, and the screen switches the input
// language to its own. The rules stand side by side in keystroke_rules.cpp.

enum class TypingScreen { Титул, Рус1, Рус2, Рус4, Рус5, Анг1, Анг2, Анг4 };

struct KeyJudgement {
    int character = 0;      // what the screen takes; 0: the keystroke is dropped
    uint32_t switchTo = 0;  // the input language to activate (the screen's own), or 0 for none
};

// `keyCode` as the screen's key-down recorded it. `digitsAllowed` matters on Рус5 only, which
// lets digits through while the phrase on show holds one.
KeyJudgement judgeKeystroke(TypingScreen screen, int character, int keyCode,
                            bool digitsAllowed = false);

// On the key and character drills, whether the keystroke is the target. A dropped keystroke
// never is, not even before the first target is drawn, while the target is still 0.
bool hitsTarget(const KeyJudgement& judgement, int target);

// Whether the phrase on show holds a digit; without digits let through it could never be typed.
bool phraseNeedsDigits(const QString& phrase);

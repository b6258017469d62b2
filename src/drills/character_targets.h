#pragma once

#include <functional>

// The targets of the one-character drills, levels 1 (a key on the keyboard picture) and 2 (a
// character on the big button), and how the next one is drawn. Characters are Windows-1251
// codes. How a keystroke is judged is in input/keystroke_rules.h.

enum class CharacterSet {
    Russian,  // Рус1 and Рус2: the five punctuation marks " , . : ; and "а" to "я" (no "ё")
    English,  // Анг1 and Анг2: the five punctuation marks and "a" to "z"
};

bool isCharacterTarget(CharacterSet set, int character);

// The character a draw r in [0, 1) proposes; it may be no target at all.
int characterCandidate(CharacterSet set, double r);

// Draws until the candidate is a target other than `previous`, so no target comes twice in a
// row. `draw` gives uniform numbers in [0, 1); the caller re-seeds before calling. A source
// that keeps proposing nothing new still ends: after many refused draws the target after the
// last candidate is taken.
int drawCharacterTarget(CharacterSet set, int previous, const std::function<double()>& draw);

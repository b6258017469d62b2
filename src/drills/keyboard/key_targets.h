#pragma once

#include <functional>

// The targets of the key-picture drills and how the next one is drawn. Characters are
// Windows-1251 codes.

enum class KeyDrill {
    Russian,  // Ру1 on Рус1: the five punctuation marks and "а" to "я"
    English,  // Ан1 on Анг1: the five punctuation marks and "a" to "z"
};

bool isKeyDrillTarget(KeyDrill drill, int character);

// The character a draw r in [0, 1) proposes; it may be no target at all.
int candidateFromDraw(KeyDrill drill, double r);

// Draws until the candidate is a target other than `previous`, so no target comes twice in a
// row. `draw` gives uniform numbers in [0, 1); the caller re-seeds before calling. A source
// that keeps proposing nothing new still ends: after many refused draws the target after the
// last candidate is taken.
int drawKeyTarget(KeyDrill drill, int previous, const std::function<double()>& draw);

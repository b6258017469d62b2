#pragma once

#include <QString>

// What one keystroke in the typing box of a word or phrase drill becomes. Characters are
// Windows-1251 codes, key codes Windows virtual-key codes of the physical key.
struct TypedKey {
    int character = 0;          // 0: the keystroke is swallowed, the box does not change
    bool switchLayout = false;  // typed in the other layout: switch to the screen's own
};

// Russian words: no digit from any key, no "?" or "/"; Latin characters and the punctuation
// of the US layout's letter keys become the Russian letters of the same keys.
TypedKey russianWordKey(int character, int keyCode);

// English words: the main-row digit keys and the keys of "=", "-", "/" and "\" are refused in
// either layout (keypad digits pass); Russian letters become the US characters of the same
// keys, those without one (х, ъ, э, ё) are swallowed. The capital Ё passes untouched.
TypedKey englishWordKey(int character, int keyCode);

// Russian phrases: no "?" or "/", nor the Russian layout's comma and full stop; digits only
// while `digitsAllowed`; the US layout's characters of Russian letter keys become those
// letters, while "-", "!", the space and everything Russian pass.
TypedKey russianPhraseKey(int character, int keyCode, bool digitsAllowed);

// Digits are let through on the phrase screen only while the phrase on show contains one;
// otherwise such a phrase could never be completed.
bool phraseNeedsDigits(const QString& phrase);

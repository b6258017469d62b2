#pragma once

struct Сеанс;

// Pupils often type with the wrong input language active. These functions turn a character
// typed in one layout into the character of the same physical key in the other layout.
// Characters are Windows-1251 codes, key codes Windows virtual-key codes. What each screen does
// with a keystroke, using these, is in keystroke_rules.h.

// The US English character of the key that typed `character` in the Russian layout; 0 for the
// Russian letters whose key has no US letter (х, ъ, э, ё and their capitals). Characters that
// are not Russian letters are returned unchanged.
int toLatin(int character);

// The Russian character of the key that typed `character` in the US layout. `keyCode` tells
// apart the punctuation both layouts produce on different keys: a character from the key on
// which the Russian layout itself types it stays as it is.
int toCyrillic(int character, int keyCode);

// The same, on the run record's registers: знак in and out, клавиша read.
void в_латиницу(Сеанс& сеанс);
void в_кириллицу(Сеанс& сеанс);

#pragma once

// The numbers the keystroke rules and the key guard work with, by name.
//
// A key code is the Windows virtual-key code of the physical key, whatever the active layout
// types on it (physical_keys.cpp lists every key). A character is a Windows-1251 code, as the
// active layout typed it. The two kinds never mix: 191 is the slash key in `keycode` and the
// letter "ї" in `cp1251`.

namespace keycode {

inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int ctrl = 17;
inline constexpr int alt = 18;
inline constexpr int capsLock = 20;
inline constexpr int leftArrow = 37;
inline constexpr int upArrow = 38;
inline constexpr int rightArrow = 39;
inline constexpr int downArrow = 40;
inline constexpr int space = 32;
inline constexpr int deleteKey = 46;

// The digit keys of the main block, 0 to 9 (the keypad's digits have other codes). With Shift
// the Russian layout types the double quote mark on 2, ";" on 4 and ":" on 6, where the US
// layout types "@", "$" and "^".
inline constexpr int digit0 = 48;
inline constexpr int digit2 = 50;
inline constexpr int digit4 = 52;
inline constexpr int digit6 = 54;
inline constexpr int digit9 = 57;

inline constexpr int leftWindows = 91;
inline constexpr int rightWindows = 92;
inline constexpr int menu = 93;

// Punctuation keys, named by what the US layout types on them. The Russian layout types a
// letter on four of them, and its own full stop and comma on the slash key.
inline constexpr int semicolon = 186;     // ";" ":"; Russian ж Ж
inline constexpr int equals = 187;        // "=" "+"
inline constexpr int comma = 188;         // "," "<"; Russian б Б
inline constexpr int minus = 189;         // "-" "_"
inline constexpr int fullStop = 190;      // "." ">"; Russian ю Ю
inline constexpr int slash = 191;         // "/" "?"; Russian "." ","
inline constexpr int grave = 192;         // "`" "~"; Russian ё Ё
inline constexpr int leftBracket = 219;   // "[" "{"; Russian х Х
inline constexpr int backslash = 220;     // "\" "|"; Russian "\" "/"
inline constexpr int rightBracket = 221;  // "]" "}"; Russian ъ Ъ
inline constexpr int apostrophe = 222;    // "'" and the double quote mark; Russian э Э

constexpr bool isMainRowDigit(int keyCode)
{
    return keyCode >= digit0 && keyCode <= digit9;
}

}  // namespace keycode

// Characters that a plain character literal cannot name. Printable ASCII is written as a
// literal (';', '"'), which is its Windows-1251 code.
namespace cp1251 {

inline constexpr int backspace = 8;
inline constexpr int tab = 9;

inline constexpr int Ё = 168;
inline constexpr int ё = 184;
inline constexpr int ї = 191;
// The Russian letters А to я, ё and Ё apart.
inline constexpr int А = 192;
inline constexpr int я = 255;

constexpr bool isDigit(int character)
{
    return character >= '0' && character <= '9';
}

constexpr bool isRussianLetter(int character)
{
    return character >= А && character <= я;
}

}  // namespace cp1251

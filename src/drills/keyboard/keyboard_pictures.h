#pragma once

#include <span>

// The two keyboard pictures of the key-picture drills, as data: one entry per button.
// Sizes and offsets are design twips; a key keeps its design size on every display.

// The small picture drawn on the face of some keys.
enum class KeyPicture { None, LeftArrow, SystemKey, MenuKey, Comma, Dot };

struct KeyFont {
    const char* face;  // nullptr: the toolkit's default font
    double points;
    bool bold;
};

struct PictureKey {
    const char* name;     // the control's own name (UTF-8): "й", "Кавычки", "Command14" …
    const char* caption;  // UTF-8; empty for picture keys and the space bar
    int row;              // 0 (digit row) to 4 (space-bar row)
    double x;             // from the keyboard's left edge
    double drop;          // below the row's top: only the lower half of a split key has one
    double width;
    double height;
    KeyFont font;
    KeyPicture picture;
    bool target;  // its caption can be the key drill's target, so the drill paints it
};

// Every row lies one pitch below the one above it, and the regular keys of a row follow each
// other at the same pitch.
inline constexpr double keyPitch = 732;
// Both pictures end at the right edge of the Backspace and Enter keys.
inline constexpr double keyboardWidth = 10368;

// The Russian picture (ЙЦУКЕН, Cyrillic captions) and the US one (QWERTY).
std::span<const PictureKey> russianKeyboard();
std::span<const PictureKey> englishKeyboard();

// The key with a control name, or nullptr.
const PictureKey* findKey(std::span<const PictureKey> keyboard, const char* name);

/*
 * Holds the two keyboard pictures as constant tables, one entry per key, and hands them out as
 * spans. An entry gives the key's name, caption, row, x offset and drop below the row's top, then
 * width, height, font, picture and whether it can be a drill target. Positions are in twips from
 * the keyboard's origin, so nothing here depends on the display. Keys are looked up by name, and
 * the first match wins, so names must stay unique within a table. The order of entries matters as
 * well, because the buttons are created in it.
 */
#include "drills/keyboard/keyboard_pictures.h"

#include <array>
#include <cstring>

namespace {

// keyRect multiplies the row number by the same distance, so a change of keyPitch moves the
// regular keys both ways. Keys whose x is written out as a number, such as Enter or the split key,
// would move only vertically and need new offsets by hand.
constexpr double pitch = keyPitch;

// The x offset of the k-th regular key of a row whose first regular key stands at `start`.
constexpr double at(double start, int k)
{
    // Counting starts at 0: at(972, 0) is 972 itself and at(972, 2) lies two pitches further. The
    // starts used below are the width of the row's first key plus a gap of 120: 492 + 120 = 612,
    // 852 + 120 = 972, 1212 + 120 = 1332 and 1572 + 120 = 1692.
    return start + pitch * k;
}

constexpr KeyFont plain{"Arial", 13.5, false};
// The null face makes keyFont return the default font, so the 8.25 has no effect on the button.
constexpr KeyFont defaultFont{nullptr, 8.25, false};
constexpr KeyFont bold12{"Arial", 12, true};
constexpr KeyFont bold1125{"Arial", 11.25, true};
constexpr KeyFont bold105{"Arial", 10.5, true};
constexpr KeyFont bold135{"Arial", 13.5, true};
constexpr KeyFont bold1425{"Arial", 14.25, true};
// The comma of the split key shows its picture; its caption is shrunk out of sight.
constexpr KeyFont tiny{"Arial", 3, false};

// Keys with N get no icon, and KeyboardButtons::place skips the icon size for them.
constexpr auto N = KeyPicture::None;

// 37 keys are targets: the 32 letters from а to я and five punctuation marks. ё is not one, since
// its code 184 lies outside the letter range in key_targets.cpp. A target's caption has to be
// exactly the one character that paintTarget looks for, otherwise the key never turns red. The
// halves of the split key overlap: the comma reaches down to 396, while the dot starts at 368 and
// ends at 368 + 252 = 620. The dot comes later in the table, so its button is created later and
// lies on top in the shared 28 twips.
constexpr std::array russian{
    // Row 0: the digit row, with the symbols the Russian layout types with Shift.
    PictureKey{"ё", "ё", 0, 0, 0, 492, 612, plain, N, false},
    PictureKey{"Воскл_зн", "!", 0, at(612, 0), 0, 612, 612, plain, N, false},
    PictureKey{"Кавычки", "\"", 0, at(612, 1), 0, 612, 612, plain, N, true},
    PictureKey{"Номер", "№", 0, at(612, 2), 0, 612, 612, plain, N, false},
    PictureKey{"Тчк_зп", ";", 0, at(612, 3), 0, 612, 612, plain, N, true},
    PictureKey{"Command5", "%", 0, at(612, 4), 0, 612, 612, plain, N, false},
    PictureKey{"Две_точки", ":", 0, at(612, 5), 0, 612, 612, plain, N, true},
    PictureKey{"Command7", "?", 0, at(612, 6), 0, 612, 612, plain, N, false},
    PictureKey{"Command8", "*", 0, at(612, 7), 0, 612, 612, plain, N, false},
    PictureKey{"Command9", "(", 0, at(612, 8), 0, 612, 612, plain, N, false},
    PictureKey{"Command10", ")", 0, at(612, 9), 0, 612, 612, plain, N, false},
    PictureKey{"Command11", "-", 0, at(612, 10), 0, 612, 612, plain, N, false},
    PictureKey{"Command12", "+", 0, at(612, 11), 0, 612, 612, plain, N, false},
    PictureKey{"Command13", "", 0, 9396, 0, 972, 612, plain, KeyPicture::LeftArrow, false},
    // Row 1.
    PictureKey{"Command20", "Tab", 1, 0, 0, 852, 612, plain, N, false},
    PictureKey{"й", "й", 1, at(972, 0), 0, 600, 600, plain, N, true},
    PictureKey{"ц", "ц", 1, at(972, 1), 0, 600, 600, plain, N, true},
    PictureKey{"у", "у", 1, at(972, 2), 0, 600, 600, plain, N, true},
    PictureKey{"к", "к", 1, at(972, 3), 0, 600, 600, plain, N, true},
    PictureKey{"е", "е", 1, at(972, 4), 0, 600, 600, plain, N, true},
    PictureKey{"н", "н", 1, at(972, 5), 0, 600, 600, plain, N, true},
    PictureKey{"г", "г", 1, at(972, 6), 0, 600, 600, plain, N, true},
    PictureKey{"ш", "ш", 1, at(972, 7), 0, 600, 600, plain, N, true},
    PictureKey{"щ", "щ", 1, at(972, 8), 0, 600, 600, plain, N, true},
    PictureKey{"з", "з", 1, at(972, 9), 0, 600, 600, plain, N, true},
    PictureKey{"х", "х", 1, at(972, 10), 0, 600, 600, plain, N, true},
    PictureKey{"ъ", "ъ", 1, at(972, 11), 0, 600, 600, plain, N, true},
    // The upper part of Enter: from row 1 down to the top of row 2.
    PictureKey{"Command14", "", 1, 9756, 0, 612, 732, plain, N, false},
    // Row 2.
    PictureKey{"Command21", "Caps Lock", 2, 0, 0, 1212, 612, bold105, N, false},
    PictureKey{"ф", "ф", 2, at(1332, 0), 0, 600, 600, plain, N, true},
    PictureKey{"ы", "ы", 2, at(1332, 1), 0, 600, 600, plain, N, true},
    PictureKey{"в", "в", 2, at(1332, 2), 0, 600, 600, plain, N, true},
    PictureKey{"а", "а", 2, at(1332, 3), 0, 600, 600, plain, N, true},
    PictureKey{"п", "п", 2, at(1332, 4), 0, 600, 600, plain, N, true},
    PictureKey{"р", "р", 2, at(1332, 5), 0, 600, 600, plain, N, true},
    PictureKey{"о", "о", 2, at(1332, 6), 0, 600, 600, plain, N, true},
    PictureKey{"л", "л", 2, at(1332, 7), 0, 600, 600, plain, N, true},
    PictureKey{"д", "д", 2, at(1332, 8), 0, 600, 600, plain, N, true},
    PictureKey{"ж", "ж", 2, at(1332, 9), 0, 600, 600, plain, N, true},
    PictureKey{"э", "э", 2, at(1332, 10), 0, 600, 600, plain, N, true},
    PictureKey{"Command15", "Enter", 2, 9384, 0, 972, 612, bold12, N, false},
    // Row 3; the key right of ю is split: comma over dot.
    PictureKey{"Command23", "Shift", 3, 0, 0, 1572, 612, bold12, N, false},
    PictureKey{"я", "я", 3, at(1692, 0), 0, 600, 600, plain, N, true},
    PictureKey{"ч", "ч", 3, at(1692, 1), 0, 600, 600, plain, N, true},
    PictureKey{"с", "с", 3, at(1692, 2), 0, 600, 600, plain, N, true},
    PictureKey{"м", "м", 3, at(1692, 3), 0, 600, 600, plain, N, true},
    PictureKey{"и", "и", 3, at(1692, 4), 0, 600, 600, plain, N, true},
    PictureKey{"т", "т", 3, at(1692, 5), 0, 600, 600, plain, N, true},
    PictureKey{"ь", "ь", 3, at(1692, 6), 0, 600, 600, plain, N, true},
    PictureKey{"б", "б", 3, at(1692, 7), 0, 600, 600, plain, N, true},
    PictureKey{"ю", "ю", 3, at(1692, 8), 0, 600, 600, plain, N, true},
    PictureKey{"запятая", ",", 3, 8280, 0, 612, 396, tiny, KeyPicture::Comma, true},
    PictureKey{"точка", ".", 3, 8280, 368, 612, 252, defaultFont, KeyPicture::Dot, true},
    PictureKey{"Command16", "Shift", 3, 9012, 0, 612, 612, bold105, N, false},
    PictureKey{"Command17", "\\", 3, 9744, 0, 612, 612, plain, N, false},
    // Row 4.
    PictureKey{"Command4", "Ctrl", 4, 0, 0, 972, 612, {"MS Sans Serif", 12, true}, N, false},
    PictureKey{"Command2", "", 4, 1092, 0, 732, 612, defaultFont, KeyPicture::SystemKey, false},
    PictureKey{"Command6", "Alt", 4, 1944, 0, 732, 612, bold12, N, false},
    PictureKey{"Command24", "", 4, 2796, 0, 4572, 612, plain, N, false},
    PictureKey{"Command18", "Alt", 4, 7488, 0, 612, 612, bold12, N, false},
    PictureKey{"Command3", "", 4, 8220, 0, 612, 612, defaultFont, KeyPicture::SystemKey, false},
    PictureKey{"Command25", "", 4, 8972, 0, 612, 612, defaultFont, KeyPicture::MenuKey, false},
    PictureKey{"Command19", "Ctrl", 4, 9750, 0, 612, 612, bold12, N, false},
};

// 31 keys are targets: the 26 letters and the same five punctuation marks, here all in rows 2 and
// 3. A name need not mean the same key in both tables: Command7 is ? in the Russian digit row and
// / in row 3 here. Command4, Command19 and Command21 are looked up by other code and have to stay
// in both. The colon ends at 372 and the semicolon begins at 296, so the later semicolon covers
// the 76 twips they share. The & is written once, because KeyboardButtons doubles it.
constexpr std::array english{
    // Row 0.
    PictureKey{"изгиб", "~", 0, 0, 0, 492, 612, plain, N, false},
    PictureKey{"Воскл_зн", "!", 0, at(612, 0), 0, 612, 612, plain, N, false},
    PictureKey{"Собака", "@", 0, at(612, 1), 0, 612, 612, plain, N, false},
    PictureKey{"Решётка", "#", 0, at(612, 2), 0, 612, 612, plain, N, false},
    PictureKey{"доллар", "$", 0, at(612, 3), 0, 612, 612, plain, N, false},
    PictureKey{"Command5", "%", 0, at(612, 4), 0, 612, 612, plain, N, false},
    PictureKey{"крыша", "^", 0, at(612, 5), 0, 612, 612, plain, N, false},
    PictureKey{"амперсанд", "&", 0, at(612, 6), 0, 612, 612, plain, N, false},
    PictureKey{"Command8", "*", 0, at(612, 7), 0, 612, 612, plain, N, false},
    PictureKey{"Command9", "(", 0, at(612, 8), 0, 612, 612, plain, N, false},
    PictureKey{"Command10", ")", 0, at(612, 9), 0, 612, 612, plain, N, false},
    PictureKey{"Command11", "-", 0, at(612, 10), 0, 612, 612, plain, N, false},
    PictureKey{"Command12", "+", 0, at(612, 11), 0, 612, 612, plain, N, false},
    PictureKey{"Command13", "", 0, 9396, 0, 972, 612, plain, KeyPicture::LeftArrow, false},
    // Row 1.
    PictureKey{"Command20", "Tab", 1, 0, 0, 852, 612, plain, N, false},
    PictureKey{"q", "q", 1, at(972, 0), 0, 600, 600, plain, N, true},
    PictureKey{"w", "w", 1, at(972, 1), 0, 600, 600, plain, N, true},
    PictureKey{"e", "e", 1, at(972, 2), 0, 600, 600, plain, N, true},
    PictureKey{"r", "r", 1, at(972, 3), 0, 600, 600, plain, N, true},
    PictureKey{"t", "t", 1, at(972, 4), 0, 600, 600, plain, N, true},
    PictureKey{"y", "y", 1, at(972, 5), 0, 600, 600, plain, N, true},
    PictureKey{"u", "u", 1, at(972, 6), 0, 600, 600, plain, N, true},
    PictureKey{"i", "i", 1, at(972, 7), 0, 600, 600, plain, N, true},
    PictureKey{"o", "o", 1, at(972, 8), 0, 600, 600, plain, N, true},
    PictureKey{"p", "p", 1, at(972, 9), 0, 600, 600, plain, N, true},
    PictureKey{"ск1", "{", 1, at(972, 10), 0, 600, 600, plain, N, false},
    PictureKey{"ск2", "}", 1, at(972, 11), 0, 600, 600, plain, N, false},
    PictureKey{"Command14", "", 1, 9756, 0, 612, 732, plain, N, false},
    // Row 2; the key right of l is split: colon over semicolon.
    PictureKey{"Command21", "Caps Lock", 2, 0, 0, 1212, 612, bold105, N, false},
    PictureKey{"a", "a", 2, at(1332, 0), 0, 600, 600, plain, N, true},
    PictureKey{"s", "s", 2, at(1332, 1), 0, 600, 600, plain, N, true},
    PictureKey{"d", "d", 2, at(1332, 2), 0, 600, 600, plain, N, true},
    PictureKey{"f", "f", 2, at(1332, 3), 0, 600, 600, plain, N, true},
    PictureKey{"g", "g", 2, at(1332, 4), 0, 600, 600, plain, N, true},
    PictureKey{"h", "h", 2, at(1332, 5), 0, 600, 600, plain, N, true},
    PictureKey{"j", "j", 2, at(1332, 6), 0, 600, 600, plain, N, true},
    PictureKey{"k", "k", 2, at(1332, 7), 0, 600, 600, plain, N, true},
    PictureKey{"l", "l", 2, at(1332, 8), 0, 600, 600, plain, N, true},
    PictureKey{"две_тчк", ":", 2, 7920, 0, 612, 372, bold135, N, true},
    PictureKey{"тчк_зпт", ";", 2, 7920, 296, 612, 324, bold135, N, true},
    PictureKey{"кав", "\"", 2, 8652, 0, 600, 600, plain, N, true},
    PictureKey{"Command15", "Enter", 2, 9384, 0, 972, 612, bold1125, N, false},
    // Row 3.
    PictureKey{"Command23", "Shift", 3, 0, 0, 1572, 612, bold1125, N, false},
    PictureKey{"z", "z", 3, at(1692, 0), 0, 600, 600, plain, N, true},
    PictureKey{"x", "x", 3, at(1692, 1), 0, 600, 600, plain, N, true},
    PictureKey{"c", "c", 3, at(1692, 2), 0, 600, 600, plain, N, true},
    PictureKey{"v", "v", 3, at(1692, 3), 0, 600, 600, plain, N, true},
    PictureKey{"b", "b", 3, at(1692, 4), 0, 600, 600, plain, N, true},
    PictureKey{"n", "n", 3, at(1692, 5), 0, 600, 600, plain, N, true},
    PictureKey{"m", "m", 3, at(1692, 6), 0, 600, 600, plain, N, true},
    PictureKey{"зпт", ",", 3, at(1692, 7), 0, 600, 600, bold1425, N, true},
    PictureKey{"тчк", ".", 3, at(1692, 8), 0, 600, 600, bold1425, N, true},
    PictureKey{"Command7", "/", 3, at(1692, 9), 0, 612, 612, plain, N, false},
    PictureKey{"Command16", "Shift", 3, at(1692, 10), 0, 612, 612, bold1125, N, false},
    PictureKey{"Command17", "\\", 3, at(1692, 11), 0, 612, 612, plain, N, false},
    // Row 4: the keys of the Russian picture, in the US picture's fonts.
    PictureKey{"Command4", "Ctrl", 4, 0, 0, 972, 612, {"MS Sans Serif", 9.75, true}, N, false},
    PictureKey{"Command2", "", 4, 1092, 0, 732, 612, defaultFont, KeyPicture::SystemKey, false},
    PictureKey{"Command6", "Alt", 4, 1944, 0, 732, 612, bold1125, N, false},
    PictureKey{"Command24", "", 4, 2796, 0, 4572, 612, plain, N, false},
    PictureKey{"Command18", "Alt", 4, 7488, 0, 612, 612, bold1125, N, false},
    PictureKey{"Command3", "", 4, 8220, 0, 612, 612, defaultFont, KeyPicture::SystemKey, false},
    PictureKey{"Command25", "", 4, 8972, 0, 612, 612, defaultFont, KeyPicture::MenuKey, false},
    PictureKey{"Command19", "Ctrl", 4, 9750, 0, 612, 612, bold1125, N, false},
};

}  // namespace

// The table has static storage, so the span and the pointers in its entries stay valid for the
// whole run, and KeyboardButtons can keep the span without copying the keys.
std::span<const PictureKey> russianKeyboard()
{
    return russian;
}

std::span<const PictureKey> englishKeyboard()
{
    return english;
}

// Returns a pointer into the caller's table, not a copy, so it is good for as long as that table
// lives. A name the table lacks gives null, which the caller has to test, as progressBarRect does.
// In either table Command19 leads to the entry with x 9750, where the progress bar ends.
const PictureKey* findKey(std::span<const PictureKey> keyboard, const char* name)
{
    for (const PictureKey& key : keyboard) {
        // Compares characters, not addresses, since equal literals in two source files need not
        // share an address. The match is exact: две_тчк finds the colon of the English table,
        // Две_точки that of the Russian one.
        if (std::strcmp(key.name, name) == 0) {
            return &key;
        }
    }
    return nullptr;
}

/*
 * Holds a fixed table of keys and searches it from the start, either by X key code or by Windows
 * virtual-key code. Both lookups return a pointer into the table, or null for a key it does not
 * list, and physicalKeys exposes the whole table for searches by character. The table is constant
 * and lives as long as the program, so the pointers and the span stay valid.
 */
#include "input/physical_keys.h"

#include <array>

namespace {

// The columns follow the fields of PhysicalKey, and the characters are Unicode, not the
// Windows-1251 codes the keystroke rules use: й is 0x0439 here but 233 there. The row for the 4
// key reads: X code 13, virtual key 52, "4" and "$" in the US layout, "4" and ";" in the Russian
// one. Row order matters to a search by character, since several keys may type the same one: "*"
// is found on the 8 key before the keypad's, and "/" in the Russian columns on the backslash key
// first.
constexpr std::array keys{
    PhysicalKey{49, 192, "grave", 0x0060, 0x007e, 0x0451, 0x0401},
    PhysicalKey{10, 49, "1", 0x0031, 0x0021, 0x0031, 0x0021},
    PhysicalKey{11, 50, "2", 0x0032, 0x0040, 0x0032, 0x0022},
    PhysicalKey{12, 51, "3", 0x0033, 0x0023, 0x0033, 0x2116},
    PhysicalKey{13, 52, "4", 0x0034, 0x0024, 0x0034, 0x003b},
    PhysicalKey{14, 53, "5", 0x0035, 0x0025, 0x0035, 0x0025},
    PhysicalKey{15, 54, "6", 0x0036, 0x005e, 0x0036, 0x003a},
    PhysicalKey{16, 55, "7", 0x0037, 0x0026, 0x0037, 0x003f},
    PhysicalKey{17, 56, "8", 0x0038, 0x002a, 0x0038, 0x002a},
    PhysicalKey{18, 57, "9", 0x0039, 0x0028, 0x0039, 0x0028},
    PhysicalKey{19, 48, "0", 0x0030, 0x0029, 0x0030, 0x0029},
    PhysicalKey{20, 189, "minus", 0x002d, 0x005f, 0x002d, 0x005f},
    PhysicalKey{21, 187, "equal", 0x003d, 0x002b, 0x003d, 0x002b},
    PhysicalKey{51, 220, "backslash", 0x005c, 0x007c, 0x005c, 0x002f},
    PhysicalKey{24, 81, "q", 0x0071, 0x0051, 0x0439, 0x0419},
    PhysicalKey{25, 87, "w", 0x0077, 0x0057, 0x0446, 0x0426},
    PhysicalKey{26, 69, "e", 0x0065, 0x0045, 0x0443, 0x0423},
    PhysicalKey{27, 82, "r", 0x0072, 0x0052, 0x043a, 0x041a},
    PhysicalKey{28, 84, "t", 0x0074, 0x0054, 0x0435, 0x0415},
    PhysicalKey{29, 89, "y", 0x0079, 0x0059, 0x043d, 0x041d},
    PhysicalKey{30, 85, "u", 0x0075, 0x0055, 0x0433, 0x0413},
    PhysicalKey{31, 73, "i", 0x0069, 0x0049, 0x0448, 0x0428},
    PhysicalKey{32, 79, "o", 0x006f, 0x004f, 0x0449, 0x0429},
    PhysicalKey{33, 80, "p", 0x0070, 0x0050, 0x0437, 0x0417},
    PhysicalKey{34, 219, "bracketleft", 0x005b, 0x007b, 0x0445, 0x0425},
    PhysicalKey{35, 221, "bracketright", 0x005d, 0x007d, 0x044a, 0x042a},
    PhysicalKey{38, 65, "a", 0x0061, 0x0041, 0x0444, 0x0424},
    PhysicalKey{39, 83, "s", 0x0073, 0x0053, 0x044b, 0x042b},
    PhysicalKey{40, 68, "d", 0x0064, 0x0044, 0x0432, 0x0412},
    PhysicalKey{41, 70, "f", 0x0066, 0x0046, 0x0430, 0x0410},
    PhysicalKey{42, 71, "g", 0x0067, 0x0047, 0x043f, 0x041f},
    PhysicalKey{43, 72, "h", 0x0068, 0x0048, 0x0440, 0x0420},
    PhysicalKey{44, 74, "j", 0x006a, 0x004a, 0x043e, 0x041e},
    PhysicalKey{45, 75, "k", 0x006b, 0x004b, 0x043b, 0x041b},
    PhysicalKey{46, 76, "l", 0x006c, 0x004c, 0x0434, 0x0414},
    PhysicalKey{47, 186, "semicolon", 0x003b, 0x003a, 0x0436, 0x0416},
    PhysicalKey{48, 222, "apostrophe", 0x0027, 0x0022, 0x044d, 0x042d},
    PhysicalKey{52, 90, "z", 0x007a, 0x005a, 0x044f, 0x042f},
    PhysicalKey{53, 88, "x", 0x0078, 0x0058, 0x0447, 0x0427},
    PhysicalKey{54, 67, "c", 0x0063, 0x0043, 0x0441, 0x0421},
    PhysicalKey{55, 86, "v", 0x0076, 0x0056, 0x043c, 0x041c},
    PhysicalKey{56, 66, "b", 0x0062, 0x0042, 0x0438, 0x0418},
    PhysicalKey{57, 78, "n", 0x006e, 0x004e, 0x0442, 0x0422},
    PhysicalKey{58, 77, "m", 0x006d, 0x004d, 0x044c, 0x042c},
    PhysicalKey{59, 188, "comma", 0x002c, 0x003c, 0x0431, 0x0411},
    PhysicalKey{60, 190, "period", 0x002e, 0x003e, 0x044e, 0x042e},
    PhysicalKey{61, 191, "slash", 0x002f, 0x003f, 0x002e, 0x002c},
    PhysicalKey{94, 226, "less", 0x003c, 0x003e, 0x002f, 0x007c},
    PhysicalKey{65, 32, "space", 0x0020, 0x0020, 0x0020, 0x0020},
    PhysicalKey{36, 13, "Return", 0x000d, 0x000d, 0x000d, 0x000d},
    PhysicalKey{23, 9, "Tab", 0x0009, 0, 0x0009, 0},
    PhysicalKey{22, 8, "BackSpace", 0x0008, 0x0008, 0x0008, 0x0008},
    PhysicalKey{9, 27, "Escape", 0x001b, 0x001b, 0x001b, 0x001b},
    PhysicalKey{66, 20, "Caps_Lock", 0, 0, 0, 0},
    PhysicalKey{133, 91, "Super_L", 0, 0, 0, 0},
    PhysicalKey{134, 92, "Super_R", 0, 0, 0, 0},
    PhysicalKey{135, 93, "Menu", 0, 0, 0, 0},
    PhysicalKey{87, 35, "KP_End", 0, 0, 0, 0},
    PhysicalKey{90, 45, "KP_Insert", 0, 0, 0, 0},
    PhysicalKey{91, 46, "KP_Delete", 0, 0, 0, 0},
    PhysicalKey{63, 106, "KP_Multiply", 0x002a, 0x002a, 0x002a, 0x002a},
    PhysicalKey{106, 111, "KP_Divide", 0x002f, 0x002f, 0x002f, 0x002f},
    PhysicalKey{77, 144, "Num_Lock", 0, 0, 0, 0},
};

}  // namespace

// A row may hold 0 for a character, so a search for character 0 would match keys that type
// nothing, such as Caps Lock.
std::span<const PhysicalKey> physicalKeys()
{
    return keys;
}

// No X key code occurs twice in the table, so the first match is the only one. Shift and the
// arrows have no row and give null.
const PhysicalKey* keyByXKeycode(int xKeycode)
{
    for (const PhysicalKey& key : keys) {
        if (key.xKeycode == xKeycode) {
            return &key;
        }
    }
    return nullptr;
}

// Virtual-key codes are unique in the table too, but the two numberings overlap: 106 is the
// keypad's multiply key here and its divide key in keyByXKeycode, so a code passed to the wrong
// lookup can find a wrong key instead of null.
const PhysicalKey* keyByVirtualKey(int virtualKey)
{
    for (const PhysicalKey& key : keys) {
        if (key.virtualKey == virtualKey) {
            return &key;
        }
    }
    return nullptr;
}

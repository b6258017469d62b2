/*
 * Reduces a Qt key event to a virtual-key code for the physical key and a Windows-1251 code for
 * the typed character. translateKeyEvent first reads the native scan code as an X key code, which
 * names the key whatever the layout; if that gives 0, it falls back to Qt's key value, which
 * depends on the layout. The character is found separately from the event's text, so either half
 * can be missing: 0 means an unknown key, -1 no usable character.
 */
#include "input/key_translator.h"

#include "input/cp1251.h"
#include "input/physical_keys.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace {

// X key codes of keys that type nothing, with their virtual-key codes.
constexpr std::array<std::pair<int, int>, 29> functionKeys{{
    {50, 16},  {62, 16},  {37, 17},  {105, 17}, {64, 18},  {108, 18}, {113, 37}, {111, 38},
    {114, 39}, {116, 40}, {119, 46}, {118, 45}, {110, 36}, {115, 35}, {112, 33}, {117, 34},
    {95, 122}, {96, 123}, {104, 13}, {86, 107}, {82, 109}, {127, 19}, {78, 145}, {107, 44},
    {92, 18},  {135, 93}, {133, 91}, {134, 92}, {66, 20},
}};

// The keypad's digit keys: with Num Lock on they type a digit and count as VK_NUMPAD0..9,
// with it off they are the navigation keys printed on them.
struct KeypadKey {
    int xKeycode;
    // -1 marks the decimal key, which has no digit.
    int digit;
    int navigationKey;
};
constexpr std::array<KeypadKey, 11> keypadKeys{{
    {90, 0, 45},
    {87, 1, 35},
    {88, 2, 40},
    {89, 3, 34},
    {83, 4, 37},
    {84, 5, 12},
    {85, 6, 39},
    {79, 7, 36},
    {80, 8, 38},
    {81, 9, 33},
    {91, -1, 46},
}};

// Unicode keeps А to я in one run, but Ё and ё lie outside it and need their own tests.
bool isCyrillicLetter(char16_t ch)
{
    return (ch >= 0x0410 && ch <= 0x044F) || ch == 0x0401 || ch == 0x0451;
}

}  // namespace

int characterFromText(const QString& text)
{
    // Arrows and modifiers bring an empty text, and a character outside the basic plane brings two
    // units; both give -1. Control characters such as Backspace (8) do get through.
    if (text.size() != 1) {
        return -1;
    }
    const int code = cp1251::fromUnicode(text.front());
    // Delete arrives as DEL (127) on X11; on the desktops the drills were made for it types
    // nothing, so it must not reach a check as a character.
    return code == 127 ? -1 : code;
}

int virtualKeyFromXKeycode(int xKeycode, const QString& text)
{
    // The keypad comes first because its keys have two meanings, told apart by the text: X key 87
    // with "1" gives 96 + 1 = 97, without a digit it gives 35, the code of End.
    for (const KeypadKey& key : keypadKeys) {
        if (key.xKeycode == xKeycode) {
            const bool typesDigit = text.size() == 1 && text.front().isDigit();
            if (key.digit < 0) {
                // Any text counts, so it does not matter whether the layout types a full stop or a
                // comma here.
                return text.isEmpty() ? key.navigationKey : 110;  // the decimal key
            }
            return typesDigit ? 96 + key.digit : key.navigationKey;
        }
    }
    // These ten X codes are consecutive: 67 gives 112 and 76 gives 121. F11 and F12 lie elsewhere,
    // at 95 and 96, and stand in functionKeys.
    if (xKeycode >= 67 && xKeycode <= 76) {
        return 112 + (xKeycode - 67);  // F1..F10
    }
    for (const auto& [x, vk] : functionKeys) {
        if (x == xKeycode) {
            return vk;
        }
    }
    if (const PhysicalKey* key = keyByXKeycode(xKeycode)) {
        return key->virtualKey;
    }
    // Zero makes translateKeyEvent try the Qt key instead.
    return 0;
}

int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Must precede the next test, which would take a keypad digit for one of the main row: Key_5
    // is 53, but with the keypad modifier it becomes 101.
    if (modifiers.testFlag(Qt::KeypadModifier) && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return 96 + (qtKey - Qt::Key_0);
    }
    // Qt's values for these letters and digits equal the virtual-key codes, so no table is needed.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey;
    }
    switch (qtKey) {
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        // AltGr counts as Alt, in line with X key 108 in functionKeys.
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return 18;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
            return 91;
        case Qt::Key_Super_R:
            return 92;
        case Qt::Key_Menu:
            return 93;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_End:
            return 35;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_NumLock:
            return 144;
        // Qt reports the symbol typed, so Shift changes the value. From here on, both symbols of a
        // US punctuation key lead to the same code.
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            return 186;
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            // The keypad has its own plus, minus, slash and asterisk keys with codes of their own;
            // only the modifier distinguishes them.
            return modifiers.testFlag(Qt::KeypadModifier) ? 107 : 187;
        case Qt::Key_Comma:
        case Qt::Key_Less:
            return 188;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return modifiers.testFlag(Qt::KeypadModifier) ? 109 : 189;
        case Qt::Key_Period:
        case Qt::Key_Greater:
            return 190;
        case Qt::Key_Slash:
        case Qt::Key_Question:
            return modifiers.testFlag(Qt::KeypadModifier) ? 111 : 191;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return 192;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft:
            return 219;
        case Qt::Key_Backslash:
        case Qt::Key_Bar:
            return 220;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight:
            return 221;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl:
            return 222;
        case Qt::Key_Asterisk:
            // Without the keypad modifier the asterisk is Shift+8, hence the code of the 8 key.
            return modifiers.testFlag(Qt::KeypadModifier) ? 106 : 56;
        default:
            break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return 112 + (qtKey - Qt::Key_F1);
    }
    // A Cyrillic letter: the key that carries it on the ЙЦУКЕН keyboard.
    if (text.size() == 1 && isCyrillicLetter(text.front().unicode())) {
        // Qt's value for a Cyrillic letter matches none of the cases above. Both cases of a letter
        // are compared, so "й" and "Й" find the same key, the one with Q on it.
        const char16_t letter = text.front().unicode();
        for (const PhysicalKey& key : physicalKeys()) {
            if (key.ru == letter || key.ruShift == letter) {
                return key.virtualKey;
            }
        }
    }
    // KeyCatcher still hands a zero key code to its handlers.
    return 0;
}

KeyStroke translateKeyEvent(const QKeyEvent& event)
{
    KeyStroke stroke;
    const QString text = event.text();
    const int scanCode = static_cast<int>(event.nativeScanCode());
    // Events made by a program usually carry no scan code, and then only the Qt key is left to go
    // by. For й typed in the Russian layout the X key is 24, so the key code is 81 while the
    // character becomes 233.
    stroke.keyCode = scanCode > 0 ? virtualKeyFromXKeycode(scanCode, text) : 0;
    if (stroke.keyCode == 0) {
        stroke.keyCode = virtualKeyFromQtKey(event.key(), event.modifiers(), text);
    }
    stroke.character = characterFromText(text);
    return stroke;
}

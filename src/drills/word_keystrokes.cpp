/*
 * Decides what a keystroke in the typing box becomes, with one function per kind of drill. Each
 * function tests its refusals first and returns an empty TypedKey for them, then sends characters
 * of the other layout through toCyrillic or toLatin, and passes the rest unchanged. The order
 * matters, because some refused characters would also meet a later test. Nothing is stored between
 * keystrokes.
 */
#include "drills/word_keystrokes.h"

#include "input/layout_mapping.h"

namespace {

constexpr int questionMark = 63;
constexpr int slash = 47;
constexpr int comma = 44;
constexpr int fullStop = 46;
constexpr int colon = 58;
constexpr int semicolon = 59;
constexpr int doubleQuote = 34;
constexpr int apostrophe = 39;
constexpr int lessThan = 60;
constexpr int greaterThan = 62;
constexpr int atSign = 64;
constexpr int dollar = 36;
constexpr int smallYo = 184;
// A character, not a key: keyOfSlash has the same number but is compared with key codes only.
constexpr int code191 = 191;

// Key codes of the keys whose US characters stand where the Russian layout has a letter or
// its own punctuation.
constexpr int keyOfSemicolon = 186;  // ж
constexpr int keyOfEquals = 187;
constexpr int keyOfComma = 188;  // б
constexpr int keyOfMinus = 189;
constexpr int keyOfFullStop = 190;  // ю
constexpr int keyOfSlash = 191;     // the Russian layout's "." and ","
constexpr int keyOfBackslash = 220;
constexpr int keyOfApostrophe = 222;  // э
constexpr int keyOf2 = 50;
constexpr int keyOf4 = 52;

bool isDigit(int character)
{
    return character >= '0' && character <= '9';
}

bool isMainRowDigitKey(int keyCode)
{
    // The same range as isDigit, but for the key: Shift+1 types "!" and still counts here, while a
    // keypad digit, with key codes from 96 up, does not.
    return keyCode >= '0' && keyCode <= '9';
}

// The Latin letters and the other characters from "A" to "{".
bool isLatinRange(int character)
{
    // Codes 65 to 123, so the brackets, backslash, "^", "_" and backquote that lie between "Z" and
    // "a" are included; "@" (64) is not.
    return character >= 'A' && character <= '{';
}

TypedKey toRussian(int character, int keyCode)
{
    return {toCyrillic(character, keyCode), true};
}

}  // namespace

TypedKey russianWordKey(int character, int keyCode)
{
    // The key plays no part in this refusal, so keypad digits are dropped too.
    if (isDigit(character) || character == questionMark || character == slash) {
        return {};
    }
    switch (character) {
        case doubleQuote:
        case apostrophe:
        case comma:
        case fullStop:
        case colon:
        case semicolon:
        case lessThan:
        case greaterThan:
        case code191:
            return toRussian(character, keyCode);
        default:
            break;
    }
    if (isLatinRange(character)) {
        return toRussian(character, keyCode);
    }
    return {character, false};
}

TypedKey englishWordKey(int character, int keyCode)
{
    // Judged by the key, so its shifted characters are refused as well: "!" on the key of 1 goes
    // the same way as "1".
    if (isMainRowDigitKey(keyCode) || keyCode == keyOfEquals || keyCode == keyOfMinus ||
        keyCode == keyOfSlash || keyCode == keyOfBackslash) {
        return {};
    }
    // Covers А to я and ё. The letter alone identifies its key, so toLatin needs no key code.
    // Where it yields 0 the keystroke is swallowed, yet the layout switch is still requested.
    if (character == smallYo || (character >= 192 && character <= 255)) {
        return {toLatin(character), true};
    }
    return {character, false};
}

TypedKey russianPhraseKey(int character, int keyCode, bool digitsAllowed)
{
    if (character == questionMark || character == slash) {
        return {};
    }
    // A comma from this key was typed in the Russian layout and is refused; one from key 188 was
    // typed in the US layout and stands for б, handled below.
    if ((character == comma || character == fullStop) && keyCode == keyOfSlash) {
        return {};
    }
    if (isDigit(character) && !digitsAllowed) {
        return {};
    }
    // Punctuation found in both layouts is told apart by its key: ";" from key 186 is a US
    // keystroke meant as ж, while ";" from key 52 is the Russian Shift+4 and passes. "<" and ">"
    // need no key test, as the Russian layout does not type them.
    const bool fromUsKey =
        isLatinRange(character) || character == lessThan || character == greaterThan ||
        character == code191 ||
        ((character == colon || character == semicolon) && keyCode == keyOfSemicolon) ||
        (character == comma && keyCode == keyOfComma) ||
        (character == fullStop && keyCode == keyOfFullStop) ||
        ((character == doubleQuote || character == apostrophe) && keyCode == keyOfApostrophe) ||
        (character == atSign && keyCode == keyOf2) || (character == dollar && keyCode == keyOf4);
    if (fromUsKey) {
        return toRussian(character, keyCode);
    }
    return {character, false};
}

bool phraseNeedsDigits(const QString& phrase)
{
    // An empty phrase gives false, so digits are refused before the first draw.
    for (const QChar ch : phrase) {
        if (ch >= u'0' && ch <= u'9') {
            return true;
        }
    }
    return false;
}

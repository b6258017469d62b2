#include "input/keystroke_rules.h"

#include "core/platform.h"
#include "input/key_and_character_codes.h"
#include "input/layout_mapping.h"

namespace {

// ---- What the rules are made of ------------------------------------------------------------

KeyJudgement keep(int character)
{
    return {character, 0};
}

KeyJudgement drop()
{
    return {};
}

// The Russian character of the key, and the Russian input language.
KeyJudgement toRussian(int character, int keyCode)
{
    return {toCyrillic(character, keyCode), russianLayout};
}

// The US character of the key, and the US input language. х, ъ, э and ё have none: 0 drops the
// keystroke, and the language is switched all the same.
KeyJudgement toEnglish(int character)
{
    return {toLatin(character), englishLayout};
}

// Characters only the US layout types: "A" to "{" (the Latin letters and "[", "\", "]", "^",
// "_", "`" between the capitals and the small letters), "<" and ">". 191 ("ї", no key here
// types it) is taken with them.
bool isUsOnly(int c)
{
    return (c >= 'A' && c <= '{') || c == '<' || c == '>' || c == cp1251::ї;
}

// The key of a US punctuation mark that shares its key with a Russian letter, or 0.
int letterKeyOf(int c)
{
    switch (c) {
        case ';':
        case ':':
            return keycode::semicolon;  // ж Ж
        case ',':
            return keycode::comma;  // б
        case '.':
            return keycode::fullStop;  // ю
        case '\'':
        case '"':
            return keycode::apostrophe;  // э Э
        default:
            return 0;
    }
}

// Whether the Russian screens read `c` as typed in the US layout. The punctuation that both
// layouts type counts only from the key where the US layout types it: from its letter key, and
// "@" and "$" from the keys 2 and 4, where the Russian layout types the double quote mark and
// ";" instead.
bool typedInUsLayout(int c, int k)
{
    const int letterKey = letterKeyOf(c);
    return isUsOnly(c) || (letterKey != 0 && k == letterKey) ||
           (c == '@' && k == keycode::digit2) || (c == '$' && k == keycode::digit4);
}

// The keystroke as the Russian layout would have typed it on the same key.
KeyJudgement inRussian(int c, int k)
{
    return typedInUsLayout(c, k) ? toRussian(c, k) : keep(c);
}

// "/" and "?" from any key, and the Russian layout's "." and "," from their key, the slash key.
bool isSlashKeyPunctuation(int c, int k)
{
    return c == '/' || c == '?' || ((c == ',' || c == '.') && k == keycode::slash);
}

// Keys the English drills refuse whatever they type, in either layout and shift state: the
// main-row digits, "=", "-" and "\". Keypad digits pass.
bool isRefusedEnglishKey(int k)
{
    return keycode::isMainRowDigit(k) || k == keycode::equals || k == keycode::minus ||
           k == keycode::backslash;
}

// ---- Every screen's rule, c the character and k the key code ---------------------------------

// Титул, the surname field: Russian letters from either layout, spaces and Backspace. Whatever
// came from a main-row digit key, "-", "=", "/", "?" and the Russian layout's "." and "," are
// refused. "~" is the US layout's Ё and is taken without switching.
KeyJudgement surnameKey(int c, int k)
{
    if (isSlashKeyPunctuation(c, k) || keycode::isMainRowDigit(k) || k == keycode::equals ||
        k == keycode::minus) {
        return drop();
    }
    if (c == '~') {
        return keep(cp1251::Ё);
    }
    return inRussian(c, k);
}

// Рус1 and Рус2, one character at a time: no digit from any key; "/" and "?" are read as typed
// in the US layout from any key (on the slash key they are the Russian layout's "." and ",").
KeyJudgement russianCharacterKey(int c, int k)
{
    if (cp1251::isDigit(c)) {
        return drop();
    }
    if (c == '/' || c == '?') {
        return toRussian(c, k);
    }
    return inRussian(c, k);
}

// Рус4, words: no digit, "/" or "?"; the punctuation of the Russian letter keys is translated
// from any key, so that from the Russian layout's own keys it comes back unchanged, but the
// input language is switched all the same.
KeyJudgement russianWordKey(int c, int k)
{
    if (cp1251::isDigit(c) || c == '?' || c == '/') {
        return drop();
    }
    if (isUsOnly(c) || letterKeyOf(c) != 0) {
        return toRussian(c, k);
    }
    return keep(c);
}

// Рус5, phrases: no "/" or "?", nor the Russian layout's "." and ","; digits only while the
// phrase needs them. "-", "!", the space and everything Russian pass.
KeyJudgement russianPhraseKey(int c, int k, bool digitsAllowed)
{
    if (isSlashKeyPunctuation(c, k) || (cp1251::isDigit(c) && !digitsAllowed)) {
        return drop();
    }
    return inRussian(c, k);
}

// Анг1, the key picture: the slash key is refused too.
KeyJudgement englishKeyDrillKey(int c, int k)
{
    if (isRefusedEnglishKey(k) || k == keycode::slash) {
        return drop();
    }
    if (cp1251::isRussianLetter(c)) {
        return toEnglish(c);
    }
    return keep(c);
}

// Анг2, one character at a time. Its key guard records the slash key as 0, so the Russian
// layout's "." and "," on that key count. The double quote mark, ":" and ";" switch the input
// language to US English although they stay as they are.
KeyJudgement englishCharacterKey(int c, int k)
{
    if (isRefusedEnglishKey(k)) {
        return drop();
    }
    if (cp1251::isRussianLetter(c) || c == '"' || c == ':' || c == ';') {
        return toEnglish(c);
    }
    return keep(c);
}

// Анг4, words: the slash key is refused; "ё" is read by its key too (it has no US letter, so it
// is dropped), while "Ё" passes as it is.
KeyJudgement englishWordKey(int c, int k)
{
    if (isRefusedEnglishKey(k) || k == keycode::slash) {
        return drop();
    }
    if (cp1251::isRussianLetter(c) || c == cp1251::ё) {
        return toEnglish(c);
    }
    return keep(c);
}

}  // namespace

KeyJudgement judgeKeystroke(TypingScreen screen, int character, int keyCode, bool digitsAllowed)
{
    switch (screen) {
        case TypingScreen::Титул:
            return surnameKey(character, keyCode);
        case TypingScreen::Рус1:
        case TypingScreen::Рус2:
            return russianCharacterKey(character, keyCode);
        case TypingScreen::Рус4:
            return russianWordKey(character, keyCode);
        case TypingScreen::Рус5:
            return russianPhraseKey(character, keyCode, digitsAllowed);
        case TypingScreen::Анг1:
            return englishKeyDrillKey(character, keyCode);
        case TypingScreen::Анг2:
            return englishCharacterKey(character, keyCode);
        case TypingScreen::Анг4:
            return englishWordKey(character, keyCode);
    }
    return drop();
}

bool hitsTarget(const KeyJudgement& judgement, int target)
{
    return judgement.character != 0 && judgement.character == target;
}

bool phraseNeedsDigits(const QString& phrase)
{
    for (const QChar ch : phrase) {
        if (ch >= u'0' && ch <= u'9') {
            return true;
        }
    }
    return false;
}

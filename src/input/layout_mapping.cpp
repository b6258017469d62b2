/*
 * Converts a character between the US and Russian layouts by table lookup. Both directions try the
 * letter pairs first, then a smaller table for the other characters, and toCyrillic ends with a
 * switch on the key code for punctuation that the two layouts place on different keys. A character
 * that no step matches comes back unchanged. The last two functions apply the same conversions in
 * place to a Сеанс.
 */
#include "input/layout_mapping.h"

#include "core/session.h"
#include "input/key_and_character_codes.h"

#include <array>
#include <utility>

namespace {

// The letter keys: the US letter and the Russian letter of the same key and case.
constexpr std::array<std::pair<int, int>, 52> letterKeys{{
    {'q', 233}, {'w', 246}, {'e', 243}, {'r', 234}, {'t', 229}, {'y', 237}, {'u', 227}, {'i', 248},
    {'o', 249}, {'p', 231}, {'a', 244}, {'s', 251}, {'d', 226}, {'g', 239}, {'h', 240}, {'j', 238},
    {'k', 235}, {'l', 228}, {'z', 255}, {'x', 247}, {'c', 241}, {'v', 236}, {'b', 232}, {'n', 242},
    {'m', 252}, {'f', 224}, {'Q', 201}, {'W', 214}, {'E', 211}, {'R', 202}, {'T', 197}, {'Y', 205},
    {'U', 195}, {'I', 216}, {'O', 217}, {'P', 199}, {'A', 212}, {'S', 219}, {'D', 194}, {'G', 207},
    {'H', 208}, {'J', 206}, {'K', 203}, {'L', 196}, {'Z', 223}, {'X', 215}, {'C', 209}, {'V', 204},
    {'B', 200}, {'N', 210}, {'M', 220}, {'F', 192},
}};

// Russian letters on keys whose US character is punctuation, or none at all (0).
constexpr std::array<std::pair<int, int>, 14> otherRussianLetters{{
    {225, ','},
    {193, '<'},
    {230, ';'},
    {198, ':'},
    {254, '.'},
    {222, '>'},
    {221, '"'},
    {245, 0},
    {213, 0},
    {250, 0},
    {218, 0},
    {253, 0},
    {184, 0},
    {168, 0},
}};

// US characters on keys that carry a Russian letter, regardless of the key they came from.
constexpr std::array<std::pair<int, int>, 10> otherUsCharacters{{
    {'[', 245},
    {'{', 213},
    {']', 250},
    {'}', 218},
    {'\'', 253},
    {'`', 184},
    {'~', 168},
    {'<', 193},
    {'>', 222},
    {'?', ','},
}};

// Scans from the start, by the second number of each pair when `reversed`. A miss is null rather
// than 0, because 0 is a real result in otherRussianLetters.
template <std::size_t N>
const std::pair<int, int>* find(const std::array<std::pair<int, int>, N>& table, int from,
                                bool reversed = false)
{
    for (const auto& entry : table) {
        if ((reversed ? entry.second : entry.first) == from) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

int toLatin(int character)
{
    if (const auto* letter = find(letterKeys, character, true)) {
        return letter->first;
    }
    // A match may give 0: х (245) ends here as 0, while б (225) becomes a comma.
    if (const auto* other = find(otherRussianLetters, character)) {
        return other->second;
    }
    return character;
}

int toCyrillic(int character, int keyCode)
{
    if (const auto* letter = find(letterKeys, character)) {
        return letter->second;
    }
    if (const auto* other = find(otherUsCharacters, character)) {
        return other->second;
    }
    // The key decides here. A ";" from the 4 key stays ";", since the Russian layout types it
    // there, but from any other key it becomes ж (230); "$" from the 4 key becomes ";".
    switch (character) {
        case ',':
            return keyCode == keycode::slash ? ',' : 225;  // б
        case '.':
        case '/':
            return keyCode == keycode::slash ? '.' : 254;  // ю
        case ';':
        case '$':
            return keyCode == keycode::digit4 ? ';' : 230;  // ж
        case ':':
        case '^':
            return keyCode == keycode::digit6 ? ':' : 198;  // Ж
        case '"':
        case '@':
            return keyCode == keycode::digit2 ? '"' : 221;  // Э
        default:
            return character;
    }
}

void в_латиницу(Сеанс& сеанс)
{
    сеанс.знак = toLatin(сеанс.знак);
}

// клавиша must belong to the same keystroke as знак, or punctuation may turn into the wrong
// character.
void в_кириллицу(Сеанс& сеанс)
{
    сеанс.знак = toCyrillic(сеанс.знак, сеанс.клавиша);
}

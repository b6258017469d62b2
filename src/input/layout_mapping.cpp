#include "input/layout_mapping.h"

#include "app/session.h"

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

constexpr int slashKey = 191;  // US "/", and the Russian layout's "." and ","
constexpr int key2 = 50;       // the Russian layout's double quote mark is Shift+2
constexpr int key4 = 52;       // ... ";" is Shift+4
constexpr int key6 = 54;       // ... ":" is Shift+6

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
    switch (character) {
        case ',':
            return keyCode == slashKey ? ',' : 225;  // б
        case '.':
        case '/':
            return keyCode == slashKey ? '.' : 254;  // ю
        case ';':
        case '$':
            return keyCode == key4 ? ';' : 230;  // ж
        case ':':
        case '^':
            return keyCode == key6 ? ':' : 198;  // Ж
        case '"':
        case '@':
            return keyCode == key2 ? '"' : 221;  // Э
        default:
            return character;
    }
}

void в_латиницу(Сеанс& сеанс)
{
    сеанс.знак = toLatin(сеанс.знак);
}

void в_кириллицу(Сеанс& сеанс)
{
    сеанс.знак = toCyrillic(сеанс.знак, сеанс.клавиша);
}

namespace {

bool swallowedInSurname(int c, int k)
{
    return c == '?' || c == '/' || (c == ',' && k == slashKey) || (c == ';' && k == key4) ||
           (c == ':' && k == key6) || (c == '"' && k == key2) || (c == '.' && k == slashKey) ||
           (c == '@' && k == key2) || (c == '$' && k == key4) || (c == '^' && k == key6) ||
           (k >= '0' && k <= '9') || k == 187 || k == 189;
}

// Characters that the US layout types on a key whose Russian character is a letter.
bool typedInUsLayout(int c, int k)
{
    return (c >= 65 && c <= 123) || ((c == ':' || c == ';') && k == 186) ||
           (c == ',' && k == 188) || (c == '.' && k == 190) ||
           ((c == '"' || c == '\'') && k == 222) || c == 191 || c == '<' || c == '>';
}

}  // namespace

SurnameKey surnameRule(int character, int keyCode)
{
    // "~" is the US layout's Ё; it is taken without switching the input language.
    int c = character == '~' ? 168 : character;
    if (swallowedInSurname(c, keyCode)) {
        return {};
    }
    if (typedInUsLayout(c, keyCode)) {
        return {toCyrillic(c, keyCode), true};
    }
    return {c, false};
}

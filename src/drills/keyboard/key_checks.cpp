#include "drills/keyboard/key_checks.h"

#include "input/layout_mapping.h"

namespace {

// Whether the Russian drill reads a character as typed in the US layout. Punctuation that the
// Russian layout types itself (Shift with 2, 4 or 6; the key of "." and ",") stays as it is.
bool needsCyrillic(int c, int k)
{
    if ((c >= 65 && c <= 123) || c == '/' || c == '<' || c == '>' || c == '?' || c == 191) {
        return true;
    }
    return ((c == ':' || c == ';') && k == 186) || (c == ',' && k == 188) ||
           (c == '.' && k == 190) || ((c == '"' || c == '\'') && k == 222) ||
           (c == '@' && k == 50) || (c == '$' && k == 52);
}

// Keys the English drill refuses whatever they type: the main-row digits, "=", "-", "/", "\".
bool refusedByEnglishDrill(int k)
{
    return (k >= 48 && k <= 57) || k == 187 || k == 189 || k == 191 || k == 220;
}

}  // namespace

KeyVerdict checkRussianKey(int character, int keyCode, int target)
{
    KeyVerdict verdict;
    int c = character;
    if (c >= '0' && c <= '9') {
        c = 0;
    }
    if (needsCyrillic(c, keyCode)) {
        c = toCyrillic(c, keyCode);
        verdict.switchLayout = true;
    }
    verdict.character = c;
    verdict.right = c != 0 && c == target;
    return verdict;
}

KeyVerdict checkEnglishKey(int character, int keyCode, int target)
{
    KeyVerdict verdict;
    int c = character;
    if (refusedByEnglishDrill(keyCode)) {
        c = 0;
    }
    if (c >= 192 && c <= 255) {
        c = toLatin(c);
        verdict.switchLayout = true;
    }
    verdict.character = c;
    verdict.right = c != 0 && c == target;
    return verdict;
}

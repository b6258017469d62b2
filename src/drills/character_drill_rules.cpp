#include "drills/character_drill_rules.h"

#include "app/platform.h"
#include "app/session.h"
#include "input/layout_mapping.h"

#include <cmath>

namespace {

bool isPunctuationTarget(int code)
{
    return code == 34 || code == 44 || code == 46 || code == 58 || code == 59;
}

// Characters the Russian drill takes as typed in the Latin layout: they are translated to the
// character of the same key in the Russian layout.
bool typedInLatinLayout(int c, int k)
{
    if ((c >= 65 && c <= 123) || c == 47 || c == 60 || c == 62 || c == 63 || c == 191) {
        return true;
    }
    switch (c) {
        case 58:
        case 59:
            return k == 186;
        case 44:
            return k == 188;
        case 46:
            return k == 190;
        case 34:
        case 39:
            return k == 222;
        case 64:
            return k == 50;
        case 36:
            return k == 52;
        default:
            return false;
    }
}

// Keys whose characters the English drill never takes, in either layout: the main-row digits,
// "=", "-" and the backslash key.
bool refusedByEnglishDrill(int k)
{
    return (k >= 48 && k <= 57) || k == 187 || k == 189 || k == 220;
}

}  // namespace

bool isRussianCharacterTarget(int code)
{
    return isPunctuationTarget(code) || (code >= 224 && code <= 255);
}

bool isEnglishCharacterTarget(int code)
{
    return isPunctuationTarget(code) || (code >= 97 && code <= 122);
}

int russianCharacterDraw(double r)
{
    return static_cast<int>(std::floor(r * 223 + 33));
}

int englishCharacterDraw(double r)
{
    return static_cast<int>(std::floor(r * 89)) + 34;
}

CharacterJudgement judgeRussianCharacter(Сеанс& сеанс, int character, int keyCode, int target)
{
    CharacterJudgement judgement;
    int c = character;
    if (c >= 48 && c <= 57) {
        c = 0;
    }
    if (typedInLatinLayout(c, keyCode)) {
        сеанс.знак = c;
        в_кириллицу(сеанс);
        c = сеанс.знак;
        judgement.switchLayout = russianLayout;
    }
    judgement.character = c;
    // A swallowed keystroke is never right, not even before the first target is drawn.
    judgement.right = c != 0 && c == target;
    return judgement;
}

CharacterJudgement judgeEnglishCharacter(Сеанс& сеанс, int character, int keyCode, int target)
{
    CharacterJudgement judgement;
    int c = character;
    if (refusedByEnglishDrill(keyCode)) {
        c = 0;
    }
    if ((c >= 192 && c <= 255) || c == 34 || c == 58 || c == 59) {
        сеанс.знак = c;
        в_латиницу(сеанс);
        c = сеанс.знак;
        judgement.switchLayout = englishLayout;
    }
    judgement.character = c;
    judgement.right = c != 0 && c == target;
    return judgement;
}

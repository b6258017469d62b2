/*
 * Maps random numbers to character codes and tells which codes count as drill targets.
 */
#include "drills/character_drill_rules.h"

#include <cmath>

namespace {

bool isPunctuationTarget(int code)
{
    return code == 34 || code == 44 || code == 46 || code == 58 || code == 59;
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
    // For r in [0, 1) this gives 33 to 255, including codes the target check rejects.
    return static_cast<int>(std::floor(r * 223 + 33));
}

int englishCharacterDraw(double r)
{
    return static_cast<int>(std::floor(r * 89)) + 34;
}

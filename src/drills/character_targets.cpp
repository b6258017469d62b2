/*
 * Proposes character codes from uniform random numbers and filters them down to the drill's
 * targets. The redrawing is left to drawTargetCode(), which gets the proposal and the test as
 * functions bound to one character set.
 */
#include "drills/character_targets.h"

#include "drills/target_draw.h"

#include <cmath>

namespace {

bool isPunctuationTarget(int character)
{
    return character == '"' || character == ',' || character == '.' || character == ':' ||
           character == ';';
}

int firstLetter(CharacterSet set)
{
    return set == CharacterSet::Russian ? 224 : 'a';  // 224 is "а"
}

int lastLetter(CharacterSet set)
{
    return set == CharacterSet::Russian ? 255 : 'z';  // 255 is "я"
}

}  // namespace

bool isCharacterTarget(CharacterSet set, int character)
{
    return isPunctuationTarget(character) ||
           (character >= firstLetter(set) && character <= lastLetter(set));
}

int characterCandidate(CharacterSet set, double r)
{
    if (set == CharacterSet::Russian) {
        // Gives 33 to 255: r = 0 gives 33, r = 0.999 gives floor(255.777) = 255.
        return static_cast<int>(std::floor(r * 223 + 33));
    }
    // Gives 34 to 122: r = 0.999 gives 88 + 34.
    return static_cast<int>(std::floor(r * 89)) + 34;
}

int drawCharacterTarget(CharacterSet set, int previous, const std::function<double()>& draw)
{
    return drawTargetCode(
        previous, [set](double r) { return characterCandidate(set, r); },
        [set](int code) { return isCharacterTarget(set, code); }, draw);
}

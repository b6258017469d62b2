/*
 * Proposes a character code from a random number and tests it against the drill's targets, leaving
 * the retrying to drawTargetCode, so the range of candidates and the set of targets stay separate
 * rules.
 */
#include "drills/keyboard/key_targets.h"

#include "drills/target_draw.h"

#include <cmath>

namespace {

bool isPunctuationTarget(int character)
{
    return character == '"' || character == ',' || character == '.' || character == ':' ||
           character == ';';
}

int firstLetter(KeyDrill drill)
{
    return drill == KeyDrill::Russian ? 224 : 'a';
}

int lastLetter(KeyDrill drill)
{
    return drill == KeyDrill::Russian ? 255 : 'z';
}

}  // namespace

bool isKeyDrillTarget(KeyDrill drill, int character)
{
    return isPunctuationTarget(character) ||
           (character >= firstLetter(drill) && character <= lastLetter(drill));
}

// Russian candidates run from 33 to 255, English ones from 34 to 122, the codes of the quotation
// mark and z. For r = 0.5 they are 144 and 78, neither of them a target.
int candidateFromDraw(KeyDrill drill, double r)
{
    if (drill == KeyDrill::Russian) {
        return static_cast<int>(std::floor(r * 223 + 33));
    }
    return static_cast<int>(std::floor(r * 89)) + 34;
}

int drawKeyTarget(KeyDrill drill, int previous, const std::function<double()>& draw)
{
    return drawTargetCode(
        previous, [drill](double r) { return candidateFromDraw(drill, r); },
        [drill](int code) { return isKeyDrillTarget(drill, code); }, draw);
}

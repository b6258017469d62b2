#include "drills/keyboard/key_targets.h"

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

int candidateFromDraw(KeyDrill drill, double r)
{
    if (drill == KeyDrill::Russian) {
        return static_cast<int>(std::floor(r * 223 + 33));
    }
    return static_cast<int>(std::floor(r * 89)) + 34;
}

int drawKeyTarget(KeyDrill drill, int previous, const std::function<double()>& draw)
{
    // A fair source needs about seven draws for the Russian drill and three for the English.
    constexpr int patience = 10000;
    int candidate = 0;
    for (int attempt = 0; attempt < patience; ++attempt) {
        candidate = candidateFromDraw(drill, draw());
        if (candidate != previous && isKeyDrillTarget(drill, candidate)) {
            return candidate;
        }
    }
    for (int step = 1; step <= 256; ++step) {
        const int next = (candidate + step) % 256;
        if (next != previous && isKeyDrillTarget(drill, next)) {
            return next;
        }
    }
    return previous;  // unreachable: every drill has more than one target
}

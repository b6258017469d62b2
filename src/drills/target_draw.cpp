#include "drills/target_draw.h"

#include <algorithm>
#include <cmath>

namespace {

int numberFromDraw(int size, double r)
{
    const double n = std::floor(r * size) + 1;
    // A fair source never leaves 1 … size; a faulty one (1.0, a negative number, NaN) must
    // not pick an entry that does not exist.
    if (!(n >= 1)) {
        return 1;
    }
    return static_cast<int>(std::min<double>(n, size));
}

}  // namespace

int drawTargetNumber(int size, int previous, const std::function<double()>& draw)
{
    if (size <= 1) {
        return 1;
    }
    // A fair source needs a second draw once in `size` times.
    constexpr int patience = 10000;
    for (int attempt = 0; attempt < patience; ++attempt) {
        const int n = numberFromDraw(size, draw());
        if (n != previous) {
            return n;
        }
    }
    return previous % size + 1;
}

int drawTargetCode(int previous, const std::function<int(double)>& candidate,
                   const std::function<bool(int)>& isTarget, const std::function<double()>& draw)
{
    // A fair source needs about seven draws for the Russian drills and three for the English.
    constexpr int patience = 10000;
    int proposed = 0;
    for (int attempt = 0; attempt < patience; ++attempt) {
        proposed = candidate(draw());
        if (proposed != previous && isTarget(proposed)) {
            return proposed;
        }
    }
    for (int step = 1; step <= 256; ++step) {
        const int next = ((proposed + step) % 256 + 256) % 256;
        if (next != previous && isTarget(next)) {
            return next;
        }
    }
    return previous;  // only for a drill with a single target
}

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

#pragma once

#include <functional>

// The list number that F2 of the word and phrase drills draws next: n = ⌊r × size⌋ + 1 for r
// from `draw` (uniform in [0, 1)), drawn again while it equals `previous`, so the same number
// never comes twice in a row, also from one run to the next. The caller re-seeds before
// calling. The result always lies in 1 … size, whatever `draw` returns, and a source that
// keeps repeating `previous` still ends: after many refused draws the number after it is taken.
int drawTargetNumber(int size, int previous, const std::function<double()>& draw);

// The character code that F2 of the key and character drills draws next: codes proposed by
// `candidate(draw())` until one is a target other than `previous`, so the same character never
// comes twice in a row. The caller re-seeds before calling. A source that keeps proposing
// nothing new still ends: after many refused draws the first target after the last proposal
// is taken.
int drawTargetCode(int previous, const std::function<int(double)>& candidate,
                   const std::function<bool(int)>& isTarget, const std::function<double()>& draw);

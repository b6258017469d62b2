/*
 * Checks how a random number in [0, 1) becomes the code of the character to type. The tests go
 * from the single mapping of a draw to a code, through the filter that says which codes are
 * targets, to the full draw that combines both and avoids the previous target. The full draws take
 * their numbers from a scripted source, so each run is repeatable.
 */
#include "drills/character_targets.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

namespace {

// A random source that hands out fixed numbers and counts how many were taken.
struct FixedDraws {
    std::deque<double> values;
    int taken = 0;
    double operator()()
    {
        ++taken;
        // Once the script runs out, each draw is 0.5, which falls on code 144 in the Russian range
        // and 78 ("N") in the English one. Neither is a target, so the fallback cannot pass for a
        // scripted hit.
        const double value = values.empty() ? 0.5 : values.front();
        if (!values.empty()) {
            values.pop_front();
        }
        return value;
    }
};

int drawWith(CharacterSet drill, int previous, FixedDraws& source)
{
    // The lambda refers to the caller's source instead of copying it, so the count and the used-up
    // values can be checked afterwards.
    return drawCharacterTarget(drill, previous, [&source] { return source(); });
}

struct CandidateCase {
    CharacterSet drill;
    double r;
    int candidate;
};

void PrintTo(const CandidateCase& c, std::ostream* os)
{
    *os << (c.drill == CharacterSet::Russian ? "Russian" : "English") << " drill, draw " << c.r;
}

class Candidate : public testing::TestWithParam<CandidateCase> {};

// The Russian drill spreads a draw over 33 to 255, the English one over 34 to 122.
TEST_P(Candidate, CoversTheDrillsRangeOfCodes)
{
    EXPECT_EQ(characterCandidate(GetParam().drill, GetParam().r), GetParam().candidate);
}

// The ranges hold 223 and 89 codes. The half in 191.5 / 223 aims at the middle of a code's share:
// 33 + 191.5 rounds down to 224, and a tiny floating-point error cannot tip it into a neighbour.
INSTANTIATE_TEST_SUITE_P(Ends, Candidate,
                         testing::ValuesIn(std::vector<CandidateCase>{
                             {CharacterSet::Russian, 0.0, 33},
                             {CharacterSet::Russian, 0.999999, 255},
                             {CharacterSet::Russian, 191.5 / 223, 224},  // "а"
                             {CharacterSet::English, 0.0, 34},
                             {CharacterSet::English, 0.999999, 122},
                             {CharacterSet::English, 63.5 / 89, 97},  // "a"
                         }));

TEST(KeyTargets, AreThePunctuationMarksAndTheSmallLetters)
{
    const std::set<int> expectedRussianExtras{'"', ',', '.', ':', ';'};
    // Sweeps the whole single-byte code page, so a code wrongly let in fails as surely as one left
    // out. Codes 224 to 255 are the 32 small letters from "а" to "я"; "ё" lies apart from them at
    // 184.
    for (int code = 0; code < 256; ++code) {
        const bool punctuation = expectedRussianExtras.count(code) == 1;
        EXPECT_EQ(isCharacterTarget(CharacterSet::Russian, code), punctuation || code >= 224)
            << code;
        EXPECT_EQ(isCharacterTarget(CharacterSet::English, code),
                  punctuation || (code >= 'a' && code <= 'z'))
            << code;
    }
    EXPECT_FALSE(isCharacterTarget(CharacterSet::Russian, 184)) << "ё is never a target";
}

TEST(DrawKeyTarget, SkipsNonTargetsAndThePreviousTarget)
{
    // "!" (33) is no target, then "а" again, then "б".
    FixedDraws source{{0.0, 191.5 / 223, 192.5 / 223}};
    EXPECT_EQ(drawWith(CharacterSet::Russian, 224, source), 225);
    EXPECT_EQ(source.taken, 3);

    // "A" is no target of the English drill: capitals never are.
    FixedDraws english{{31.5 / 89, 0.0}};
    // 31.5 / 89 gives 34 + 31 = 65, "A", which is passed over; 0.0 then gives 34, the quotation
    // mark. The previous target 0 matches no target, so it excludes nothing.
    EXPECT_EQ(drawWith(CharacterSet::English, 0, english), '"');
}

TEST(DrawKeyTarget, NeverRepeatsAndReachesEveryTarget)
{
    for (CharacterSet drill : {CharacterSet::Russian, CharacterSet::English}) {
        FixedDraws source;
        // Walk the draws over the whole range, so every candidate comes up.
        for (int i = 0; i < 5000; ++i) {
            // The fractional parts of multiples of the golden ratio spread evenly without a random
            // generator. About 223 / 37, or six, Russian draws go into one target, so 5000 are
            // ample for 400 targets.
            source.values.push_back((i * 0.6180339887) - static_cast<int>(i * 0.6180339887));
        }
        std::set<int> seen;
        int previous = 0;
        for (int i = 0; i < 400; ++i) {
            const int target = drawWith(drill, previous, source);
            ASSERT_TRUE(isCharacterTarget(drill, target));
            ASSERT_NE(target, previous);
            seen.insert(target);
            previous = target;
        }
        // Five punctuation marks with 32 Russian letters make 37, with 26 English ones 31.
        EXPECT_EQ(seen.size(), drill == CharacterSet::Russian ? 37u : 31u);
    }
}

TEST(DrawKeyTarget, EndsEvenWhenTheSourceKeepsRepeatingThePreviousTarget)
{
    // Every draw proposes "а", the previous target.
    FixedDraws stuck{std::deque<double>(20000, 191.5 / 223)};
    // No draw can be accepted here: the scripted ones repeat the previous target, and the fallback
    // after them is no target either. The function must therefore stop drawing and find another
    // target by itself.
    const int target = drawWith(CharacterSet::Russian, 224, stuck);
    EXPECT_TRUE(isCharacterTarget(CharacterSet::Russian, target));
    EXPECT_NE(target, 224);
}

}  // namespace

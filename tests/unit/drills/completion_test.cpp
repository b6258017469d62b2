/*
 * Checks when the text typed in the box completes its target. Each pair of texts is put to both
 * the word rule and the phrase rule, since the two differ: a word may have one space before and
 * one after it, a phrase only the one before. Case, inner spaces and further outer spaces must
 * match exactly under either rule.
 */
#include "drills/completion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CompletionCase {
    // Points to a string literal, which outlives the copies GoogleTest makes of the case.
    const char16_t* typed;
    const char16_t* target;
    bool word;
    bool phrase;
};

std::ostream& operator<<(std::ostream& out, const CompletionCase& c)
{
    // The quotes make leading and trailing spaces visible in a failure message.
    return out << '"' << QString::fromUtf16(c.typed).toStdString() << "\" for \""
               << QString::fromUtf16(c.target).toStdString() << '"';
}

class Completion : public testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, AcceptsOnlyItsForms)
{
    const QString typed = QString::fromUtf16(GetParam().typed);
    const QString target = QString::fromUtf16(GetParam().target);
    EXPECT_EQ(completesWord(typed, target), GetParam().word);
    EXPECT_EQ(completesPhrase(typed, target), GetParam().phrase);
}

// The space after the text is what separates the rules: "компьютер " completes a word but not a
// phrase. For the empty target, two spaces pass as a word, one before and one after, and fail as a
// phrase.
INSTANTIATE_TEST_SUITE_P(Forms, Completion,
                         testing::ValuesIn(std::vector<CompletionCase>{
                             {u"компьютер", u"компьютер", true, true},
                             {u" компьютер", u"компьютер", true, true},
                             {u"компьютер ", u"компьютер", true, false},
                             {u" компьютер ", u"компьютер", true, false},
                             {u"Компьютер", u"компьютер", false, false},
                             {u"компьютер  ", u"компьютер", false, false},
                             {u"  компьютер", u"компьютер", false, false},
                             {u"компьюте", u"компьютер", false, false},
                             {u"компьютерр", u"компьютер", false, false},
                             {u"", u"компьютер", false, false},
                             {u"Сила есть - ума не надо", u"Сила есть - ума не надо", true, true},
                             {u" Сила есть - ума не надо", u"Сила есть - ума не надо", true, true},
                             {u"Сила есть - ума не надо ", u"Сила есть - ума не надо", true, false},
                             {u"сила есть - ума не надо", u"Сила есть - ума не надо", false, false},
                             {u"Сила есть -  ума не надо", u"Сила есть - ума не надо", false,
                              false},
                             // The empty phrase: nothing or a single space in the box completes it.
                             {u"", u"", true, true},
                             {u" ", u"", true, true},
                             {u"  ", u"", true, false},
                             {u"а", u"", false, false},
                         }));

}  // namespace

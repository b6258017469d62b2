/*
 * Runs whole pasted texts through filterSurnamePaste and checks both the text that is left and
 * whether the input language should switch to Russian.
 */
#include "input/surname_paste.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PasteCase {
    const char* pasted;
    // Dropped characters leave no gap and spaces stay, even at the end: "Иванов-Петров 2" loses
    // its hyphen and digit but keeps the last space.
    const char* expected;
    // One switching character is enough: in "~{}" the tilde becomes Ё without a switch, and the
    // brace that becomes Х asks for it.
    bool switches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PasteCase.
void PrintTo(const PasteCase& c, std::ostream* os)
{
    *os << "pasted ";
    printQuoted(QString::fromUtf8(c.pasted), os);
}

class SurnamePasteFilter : public testing::TestWithParam<PasteCase> {};

TEST_P(SurnamePasteFilter, KeepsWhatTypingWouldKeep)
{
    const PasteCase c = GetParam();
    const SurnamePaste result = filterSurnamePaste(QString::fromUtf8(c.pasted));
    EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.pasted;
    EXPECT_EQ(result.switchToRussian, c.switches) << c.pasted;
}

INSTANTIATE_TEST_SUITE_P(Texts, SurnamePasteFilter,
                         testing::ValuesIn(std::vector<PasteCase>{
                             {"Петрова", "Петрова", false},
                             {"Gtnhjdf", "Петрова", true},
                             {"Иванов-Петров 2", "ИвановПетров ", false},
                             {"Ёжиков, Пётр.", "Ёжиков Пётр", false},
                             {"Ли\tЮн\r\n", "ЛиЮн", false},
                             {"Müller", "Ьддук",
                              true},  // ü is outside the code page; the Latin letters translate
                             {"~{}", "ЁХ}", true},
                             {"", "", false},
                         }));

}  // namespace

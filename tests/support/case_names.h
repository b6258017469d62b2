#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

// GoogleTest takes only [A-Za-z0-9_] in a case's name. A table's own words become such a name:
// "the clock set back" is TheClockSetBack, a Cyrillic control name such as "Рез_тат" is spelt
// in Latin letters (Rez_tat), and an underscore stays.

// The Latin spelling of a small Cyrillic letter; nothing for any other character.
inline std::string_view latinOf(char16_t small)
{
    static constexpr std::array<std::string_view, 32> letters{
        "a", "b", "v", "g", "d", "e",  "zh", "z",  "i",  "y",    "k", "l", "m", "n", "o",  "p",
        "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "",  "y", "",  "e", "yu", "ya"};
    if (small == u'ё') {
        return "yo";
    }
    return small >= u'а' && small <= u'я' ? letters[small - u'а'] : std::string_view();
}

inline std::string asciiName(const char* utf8)
{
    std::string name;
    bool wordStart = true;
    for (const QChar ch : QString::fromUtf8(utf8)) {
        const bool ascii = ch.unicode() < 0x80;
        std::string latin(ascii && ch.isLetterOrNumber() ? std::string(1, ch.toLatin1())
                                                         : latinOf(ch.toLower().unicode()));
        if (latin.empty()) {
            if (ch == u'_') {
                name += '_';
            } else if (!ch.isLetter() && ch != u'\'') {
                wordStart = true;  // a space or a mark ends a word; an apostrophe does not
            }
            continue;
        }
        if ((wordStart || ch.isUpper()) && latin[0] >= 'a' && latin[0] <= 'z') {
            latin[0] = static_cast<char>(latin[0] - 'a' + 'A');
        }
        name += latin;
        wordStart = false;
    }
    return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P that names each case by a text field of its
// row: caseNamedBy(&Row::what).
template <class Case>
auto caseNamedBy(const char* Case::*field)
{
    return
        [field](const testing::TestParamInfo<Case>& info) { return asciiName(info.param.*field); };
}

#pragma once

#include <QString>

#include <span>
#include <string_view>

// A fixed list of drill targets built into the program, numbered from 1 to size(). A text may
// stand at two numbers; those are two entries, so the draw picks it twice as often.
class TargetList {
public:
    explicit constexpr TargetList(std::span<const std::u16string_view> entries) : m_entries(entries)
    {
    }

    int size() const { return static_cast<int>(m_entries.size()); }
    // Entry n for 1 ≤ n ≤ size(); an empty text for any other number.
    QString entry(int n) const;

private:
    std::span<const std::u16string_view> m_entries;
};

// The words of the Russian level 3 (300), the English level 3 (100) and the phrases of the
// Russian level 4 (200).
const TargetList& russianWords();
const TargetList& englishWords();
const TargetList& russianPhrases();

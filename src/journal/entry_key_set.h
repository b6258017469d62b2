#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The entries already seen, by their key (entryKey): 16 bytes an entry at most, in one block,
// so a school's years of entries cost a few megabytes, not a node per entry.
class EntryKeySet {
public:
    // True when the key was not there yet.
    bool insert(std::size_t key)
    {
        if ((m_count + 1) * 2 > m_table.size()) {
            grow();
        }
        return place(m_table, key == 0 ? 1 : key);  // 0 marks a free slot
    }

private:
    bool place(std::vector<std::size_t>& table, std::size_t key)
    {
        const std::size_t mask = table.size() - 1;
        for (std::size_t at = mix(key) & mask;; at = (at + 1) & mask) {
            if (table[at] == key) {
                return false;
            }
            if (table[at] == 0) {
                table[at] = key;
                ++m_count;
                return true;
            }
        }
    }

    void grow()
    {
        std::vector<std::size_t> larger(m_table.empty() ? 1024 : m_table.size() * 2, 0);
        m_count = 0;
        for (std::size_t key : m_table) {
            if (key != 0) {
                place(larger, key);
            }
        }
        m_table.swap(larger);
    }

    // Spreads a key's bits over the low ones the table uses.
    static std::size_t mix(std::size_t key)
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        return key ^ (key >> 33);
    }

    std::vector<std::size_t> m_table;
    std::size_t m_count = 0;
};

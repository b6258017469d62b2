/*
 * Keeps each distinct text once, in a deque that owns it and a hash that finds it by spelling,
 * both under one mutex. Empty text is never stored: it is the null handle with id 0.
 */
#include "journal/interned_text.h"

#include <limits>

const QString& InternedText::noText()
{
    static const QString empty;  // a constant: every table's empty text
    return empty;
}

InternedText TextTable::add(const QString& text)
{
    if (text.isEmpty()) {
        return {};
    }
    const std::lock_guard<std::mutex> lock(m_adding);
    if (const auto found = m_byText.constFind(text); found != m_byText.cend()) {
        return InternedText(*found);
    }
    // Keeps the largest id and count(), which is one more, within 32 bits.
    if (m_entries.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
        qFatal("too many distinct names");
    }
    // Ids start at 1: the first text gets id 1 and sits at m_entries[0].
    const auto id = static_cast<std::uint32_t>(m_entries.size() + 1);
    const InternedText::Entry& entry = m_entries.emplace_back(InternedText::Entry{text, id});
    m_byText.insert(text, &entry);
    return InternedText(&entry);
}

std::optional<InternedText> TextTable::find(const QString& text) const
{
    if (text.isEmpty()) {
        return InternedText();
    }
    const std::lock_guard<std::mutex> lock(m_adding);
    if (const auto found = m_byText.constFind(text); found != m_byText.cend()) {
        return InternedText(*found);
    }
    return std::nullopt;
}

bool TextTable::holds(InternedText text) const
{
    if (text.isEmpty()) {
        return true;
    }
    const std::lock_guard<std::mutex> lock(m_adding);
    // The range check must come first, as the id may be from a larger table; the address then
    // tells the tables apart.
    return text.id() <= m_entries.size() && &m_entries[text.id() - 1] == text.m_entry;
}

std::uint32_t TextTable::count() const
{
    const std::lock_guard<std::mutex> lock(m_adding);
    // With three texts stored the ids are 0 to 3, so this gives 4.
    return static_cast<std::uint32_t>(m_entries.size() + 1);
}

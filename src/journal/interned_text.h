#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

class TextTable;

// A text stored once in its table and named by it: a school's years of rows carry a few
// hundred surnames and accounts, each row a pointer for each of them. Equal texts of one table
// are one entry, so comparing two is comparing pointers, and each has a small number (`id`)
// below the table's count, to index arrays by. A text lives as long as its table: whoever
// keeps rows keeps the table their texts are in.
class InternedText {
public:
    InternedText() = default;  // the empty text, of every table

    const QString& text() const { return m_entry != nullptr ? m_entry->text : noText(); }
    operator const QString&() const { return text(); }  // NOLINT: stands wherever a QString did
    bool isEmpty() const { return m_entry == nullptr; }
    std::uint32_t id() const { return m_entry != nullptr ? m_entry->id : 0; }

    friend bool operator==(InternedText a, InternedText b) { return a.m_entry == b.m_entry; }
    friend bool operator==(InternedText a, const QString& b) { return a.text() == b; }
    friend std::size_t qHash(InternedText text, std::size_t seed = 0)
    {
        return ::qHash(text.m_entry, seed);
    }

private:
    friend class TextTable;
    struct Entry {
        QString text;
        std::uint32_t id = 0;
    };
    explicit InternedText(const Entry* entry) : m_entry(entry) {}
    static const QString& noText();

    const Entry* m_entry = nullptr;
};

// The texts of one reading of the results files, each stored once. Any thread may add texts
// while others read them: an entry never moves once made.
class TextTable {
public:
    TextTable() = default;
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // The text of this table spelled so; the empty text for an empty one.
    InternedText add(const QString& text);
    // The text of this table spelled so, without adding it; none when the table has no such
    // text (the empty text it always has).
    std::optional<InternedText> find(const QString& text) const;
    // Whether `text` is one of this table's (or the empty text).
    bool holds(InternedText text) const;
    // Every id of the table's texts is below it; id 0 is the empty text.
    std::uint32_t count() const;

private:
    mutable std::mutex m_adding;
    QHash<QString, const InternedText::Entry*> m_byText;
    std::deque<InternedText::Entry> m_entries;  // grows at the end only: entries stay put
};

// Makes texts of one table out of bytes on one thread, decoding each distinct spelling once:
// reading a file, the same surname comes back with every entry.
class TextInterner {
public:
    explicit TextInterner(TextTable& table) : m_table(table) {}

    // `decode` turns the bytes into text the first time they are met.
    template <typename Decode>
    InternedText intern(QByteArrayView bytes, Decode decode)
    {
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        if (const auto found = m_known.constFind(key); found != m_known.cend()) {
            return *found;
        }
        const InternedText text = m_table.add(decode(bytes));
        m_known.insert(QByteArray(bytes.data(), bytes.size()), text);
        return text;
    }

    TextTable& table() const { return m_table; }

private:
    TextTable& m_table;
    QHash<QByteArray, InternedText> m_known;
};

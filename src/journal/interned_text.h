#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>

// A text stored once for the whole program and named by a number: a school's years of rows
// carry a few hundred surnames and accounts, each row four bytes for each of them. Equal texts
// have equal numbers, so comparing two is comparing numbers. Texts are never forgotten (the
// journal meets the same names load after load); any thread may make and read them.
class InternedText {
public:
    InternedText() = default;           // the empty text
    InternedText(const QString& text);  // NOLINT: stands wherever a QString did
    InternedText(const char* utf8) : InternedText(QString::fromUtf8(utf8)) {}  // NOLINT

    const QString& text() const;
    operator const QString&() const { return text(); }  // NOLINT
    bool isEmpty() const { return m_id == 0; }
    std::uint32_t id() const { return m_id; }

    // How many texts there are: every id is below it.
    static std::uint32_t count();

    friend bool operator==(InternedText a, InternedText b) { return a.m_id == b.m_id; }
    friend bool operator==(InternedText a, const QString& b) { return a.text() == b; }

private:
    std::uint32_t m_id = 0;
};

// Makes texts out of bytes on one thread, decoding each distinct spelling once: reading a
// file, the same surname comes back with every entry.
class TextInterner {
public:
    // `decode` turns the bytes into text the first time they are met.
    template <typename Decode>
    InternedText intern(QByteArrayView bytes, Decode decode)
    {
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        if (const auto found = m_known.constFind(key); found != m_known.cend()) {
            return *found;
        }
        const InternedText text(decode(bytes));
        m_known.insert(QByteArray(bytes.data(), bytes.size()), text);
        return text;
    }

private:
    QHash<QByteArray, InternedText> m_known;
};

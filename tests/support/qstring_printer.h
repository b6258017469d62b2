#pragma once

#include "input/cp1251.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <ostream>

// GoogleTest shows Qt's strings and bytes that differ as their text rather than as a list of
// bytes; line ends and tabs are spelt out, so that a space too few at a line's end shows.

// `text` in double quotes, with CR, LF and TAB as \r, \n, \t.
inline void printQuoted(const QString& text, std::ostream* out)
{
    QString shown;
    for (const QChar ch : text) {
        if (ch == u'\r') {
            shown += QStringLiteral("\\r");
        } else if (ch == u'\n') {
            shown += QStringLiteral("\\n");
        } else if (ch == u'\t') {
            shown += QStringLiteral("\\t");
        } else {
            shown += ch;
        }
    }
    *out << '"' << shown.toStdString() << '"';
}

inline void PrintTo(const QString& text, std::ostream* out)
{
    printQuoted(text, out);
}

inline void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << "{ ";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        *out << (i > 0 ? ",\n  " : "");
        printQuoted(lines[i], out);
    }
    *out << " }";
}

// Bytes as the text they hold: UTF-8 where they are that, otherwise Windows-1251 (the results
// file's code page).
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        for (const char byte : bytes) {
            text += cp1251::toUnicode(static_cast<unsigned char>(byte));
        }
    }
    *out << bytes.size() << " bytes ";
    printQuoted(text, out);
}

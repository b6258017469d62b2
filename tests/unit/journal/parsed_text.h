#pragma once

#include "input/cp1251.h"
#include "journal/results_entry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

// Helpers shared by the journal's reader tests: results-file bytes from readable text, and
// what was read back as short readable lines.

// Windows-1251 bytes of a UTF-8 text; every character used must be in the code page.
inline QByteArray cp1251Bytes(const char* utf8)
{
    QByteArray bytes;
    const bool encoded = cp1251::encode(QString::fromUtf8(utf8), bytes);
    return encoded ? bytes : QByteArray("<not in Windows-1251>");
}

// "line 2: 14.12.2009 9:05:30|Петрова|Ру1 25 3 120 12, Ру3 40 - 300 8"
inline std::string describe(const ResultsEntry& entry)
{
    QStringList drills;
    for (const DrillRecord& record : entry.drills) {
        drills << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(drillName(record.drill))
                      .arg(record.units)
                      .arg(record.errors ? QString::number(*record.errors) : QStringLiteral("-"))
                      .arg(record.seconds)
                      .arg(record.speed);
    }
    return QStringLiteral("line %1: %2 %3|%4|%5")
        .arg(entry.line)
        .arg(entry.date.toString(QStringLiteral("dd.MM.yyyy")),
             entry.time.toString(QStringLiteral("H:mm:ss")), entry.surname,
             drills.join(QStringLiteral(", ")))
        .toStdString();
}

// "line 3: the text"
inline std::string describe(const UnreadLine& line)
{
    return QStringLiteral("line %1: %2").arg(line.line).arg(line.text).toStdString();
}

template <class Item>
std::vector<std::string> describeAll(const std::vector<Item>& items)
{
    std::vector<std::string> lines;
    for (const Item& item : items) {
        lines.push_back(describe(item));
    }
    return lines;
}

// Empty when the entries and the unread lines cover every byte of the file once, in order;
// otherwise where they do not.
inline std::string gapsIn(const ParsedResults& parsed, qint64 size)
{
    std::vector<std::pair<qint64, qint64>> pieces;
    for (const ResultsEntry& entry : parsed.entries) {
        pieces.emplace_back(entry.offset, entry.length);
    }
    for (const UnreadLine& line : parsed.unread) {
        pieces.emplace_back(line.offset, line.length);
    }
    std::sort(pieces.begin(), pieces.end());
    qint64 at = 0;
    for (const auto& [offset, length] : pieces) {
        if (offset != at || length <= 0) {
            return "piece at " + std::to_string(offset) + "+" + std::to_string(length) +
                   " where byte " + std::to_string(at) + " was expected";
        }
        at += length;
    }
    return at == size ? std::string()
                      : "covered " + std::to_string(at) + " of " + std::to_string(size) + " bytes";
}

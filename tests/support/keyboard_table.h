#pragma once

// The table of physical keys read off a real X server with the layouts us,ru, kept in
// tests/data/keyboard.md (the test target defines TAPOTOP_KEYBOARD_TABLE as its path): what the
// tests expect of keys comes from there, never from the program's own tables.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace keyboard_table {

// One cell of a Markdown table: `code` and ``` code ``` spans unwrapped, "\|" as "|".
inline QString cellText(QString cell)
{
    cell = cell.trimmed();
    for (const QString& fence : {QStringLiteral("```"), QStringLiteral("`")}) {
        if (cell.size() >= 2 * fence.size() && cell.startsWith(fence) && cell.endsWith(fence)) {
            cell = cell.mid(fence.size(), cell.size() - 2 * fence.size()).trimmed();
            break;
        }
    }
    return cell.replace(QStringLiteral("\\|"), QStringLiteral("|"));
}

// The cells of a table row, split at the bars that are not escaped.
inline QStringList cells(const QString& row)
{
    QStringList result;
    QString cell;
    for (qsizetype i = 1; i < row.size(); ++i) {  // past the leading bar
        if (row[i] == u'|' && row[i - 1] != u'\\') {
            result << cellText(cell);
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return result;
}

inline QStringList fileLines()
{
    QFile file(QStringLiteral(TAPOTOP_KEYBOARD_TABLE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "the table of physical keys is missing: " << TAPOTOP_KEYBOARD_TABLE;
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The rows of the table under the heading line that starts with `columns`.
inline std::vector<QStringList> tableStartingWith(const QString& columns)
{
    const QStringList lines = fileLines();
    std::vector<QStringList> rows;
    qsizetype i = lines.indexOf(QRegularExpression(QRegularExpression::escape(columns) + ".*"));
    if (i < 0) {
        ADD_FAILURE() << "no table with the columns " << columns.toStdString();
        return rows;
    }
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {  // past the rule line
        rows.push_back(cells(lines[i]));
    }
    return rows;
}

// A character cell: "space", "U+000d", "—" for none, or the character itself.
inline char16_t character(const QString& cell)
{
    if (cell == QStringLiteral("—")) {
        return 0;
    }
    if (cell == QStringLiteral("space")) {
        return u' ';
    }
    if (cell.startsWith(QStringLiteral("U+"))) {
        return static_cast<char16_t>(cell.mid(2).toUInt(nullptr, 16));
    }
    EXPECT_EQ(cell.size(), 1) << cell.toStdString();
    return cell.isEmpty() ? 0 : cell.front().unicode();
}

// The first table: the header line that names its columns.
inline const QString typingKeysColumns = QStringLiteral("| X keycode | keysym (us) |");

// A key that types, as one row of the first table has it.
struct TypingKey {
    int xKeycode = 0;
    int virtualKey = 0;
    char16_t us = 0;
    char16_t usShift = 0;
    // The Russian characters as the program sees them: Windows-1251 codes, 0 for none.
    int ru = 0;
    int ruShift = 0;
};

inline std::vector<TypingKey> typingKeys()
{
    std::vector<TypingKey> keys;
    for (const QStringList& row : tableStartingWith(typingKeysColumns)) {
        if (row.size() != 8) {
            ADD_FAILURE() << "not a row of eight cells: " << row.join(u'|').toStdString();
            continue;
        }
        const QStringList codes = row[7].split(u'/');
        auto code = [&codes](int i) {
            const QString text = codes.value(i).trimmed();
            return text == QStringLiteral("—") ? 0 : text.toInt();
        };
        keys.push_back({row[0].toInt(), row[2].toInt(), character(row[3]), character(row[4]),
                        code(0), code(1)});
    }
    return keys;
}

// The row of an X key code; a key the table lacks fails the test that asks.
inline TypingKey key(int xKeycode)
{
    static const std::vector<TypingKey> keys = typingKeys();
    for (const TypingKey& found : keys) {
        if (found.xKeycode == xKeycode) {
            return found;
        }
    }
    ADD_FAILURE() << "no X key code " << xKeycode << " in the table";
    return {};
}

}  // namespace keyboard_table

/*
 * Turns the cursor into a two-line text and back, so sending can resume after a restart; parse()
 * yields nothing for a text of another shape.
 */
#include "results/class_copy_cursor.h"

#include <QList>

#include <array>

namespace class_copy_cursor {

QString path(const QString& resultsPath)
{
    return resultsPath + QStringLiteral(".класс");
}

QByteArray text(const Cursor& cursor)
{
    return QByteArray::number(cursor.companionOffset) + ' ' +
           QByteArray::number(cursor.resultsOffset) + ' ' + QByteArray::number(cursor.classSize) +
           ' ' + QByteArray::number(cursor.classCompanionSize) + '\n' + cursor.target.toUtf8() +
           '\n';
}

std::optional<Cursor> parse(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    // The closing LF leaves an empty third piece, so a text cut short before it is refused.
    if (lines.size() != 3 || !lines[2].isEmpty()) {
        return std::nullopt;
    }
    const QList<QByteArray> numbers = lines[0].split(' ');
    if (numbers.size() != 4) {
        return std::nullopt;
    }
    std::array<qint64, 4> values{};
    for (std::size_t index = 0; index < values.size(); ++index) {
        bool ok = false;
        values[index] = numbers[index].toLongLong(&ok);
        // Offsets start at 0, but class sizes may be -1: "0 0 -1 -1" passes, "-1 0 0 0" does not.
        if (!ok || values[index] < (index < 2 ? 0 : -1)) {
            return std::nullopt;
        }
    }
    return Cursor{values[0], values[1], QString::fromUtf8(lines[1]), values[2], values[3]};
}

}  // namespace class_copy_cursor

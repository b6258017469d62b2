/*
 * Turns the record of an append's starting state into bytes and back: noteText() writes two sizes
 * on one line with the last entries after it, and parse() accepts just that shape.
 */
#include "results/started_append.h"

#include <QList>

namespace started_append {

QString notePath(const QString& resultsPath)
{
    return resultsPath + QStringLiteral(".начато");
}

QByteArray noteText(const Before& before)
{
    return QByteArray::number(before.resultsSize) + ' ' + QByteArray::number(before.companionSize) +
           '\n' + before.lastEntries;
}

std::optional<Before> parse(const QByteArray& text)
{
    // The first line break ends the sizes; later ones belong to lastEntries, which may itself hold
    // many lines.
    const qsizetype end = text.indexOf('\n');
    if (end < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> sizes = text.left(end).split(' ');
    if (sizes.size() != 2) {
        return std::nullopt;
    }
    Before before;
    bool resultsOk = false;
    bool companionOk = false;
    before.resultsSize = sizes[0].toLongLong(&resultsOk);
    before.companionSize = sizes[1].toLongLong(&companionOk);
    if (!resultsOk || !companionOk || before.resultsSize < 0 || before.companionSize < 0) {
        return std::nullopt;
    }
    before.lastEntries = text.mid(end + 1);
    return before;
}

}  // namespace started_append

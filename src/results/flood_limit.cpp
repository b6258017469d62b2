/*
 * Turns the text of last-entry times into a map, answers from it how long an account must wait,
 * and builds the text that takes its place. Nothing here touches a file or reads a clock: the
 * caller passes in the text and `nowMs`. Waiting and pruning share one test of age.
 */
#include "results/flood_limit.h"

#include <QList>

namespace flood_limit {
namespace {

bool stillCounts(qint64 lastMs, qint64 nowMs)
{
    const qint64 since = nowMs - lastMs;
    return since >= 0 && since < intervalMs;
}

}  // namespace

LastEntries parse(const QByteArray& text)
{
    LastEntries last;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        bool uidOk = false;
        bool timeOk = false;
        // The piece after the final LF is empty, counts as one field and is skipped here too.
        if (fields.size() != 2) {
            continue;
        }
        const qulonglong uid = fields[0].toULongLong(&uidOk);
        const qint64 time = fields[1].toLongLong(&timeOk);
        // A number too large for uid_t would wrap to some other account's id in the cast.
        if (uidOk && timeOk && uid <= static_cast<uid_t>(-1)) {
            last[static_cast<uid_t>(uid)] = time;
        }
    }
    return last;
}

qint64 waitFor(const LastEntries& last, uid_t uid, qint64 nowMs)
{
    const auto found = last.find(uid);
    if (found == last.end() || !stillCounts(found->second, nowMs)) {
        return 0;
    }
    // An entry 3,000 ms old leaves 10,000 - 3,000 = 7,000 ms to wait.
    return intervalMs - (nowMs - found->second);
}

QByteArray afterEntry(const LastEntries& last, uid_t uid, qint64 nowMs)
{
    QByteArray text;
    for (const auto& [account, time] : last) {
        if (account != uid && stillCounts(time, nowMs)) {
            text += QByteArray::number(account) + ' ' + QByteArray::number(time) + '\n';
        }
    }
    return text + QByteArray::number(uid) + ' ' + QByteArray::number(nowMs) + '\n';
}

}  // namespace flood_limit

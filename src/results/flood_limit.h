#pragma once

#include <QByteArray>

#include <map>

#include <sys/types.h>

// One entry per account every ten seconds. A pupil's run takes minutes; a loop around the
// installed helper would otherwise fill the disk and every classmate's later entry would be
// lost. The helper keeps the time of each account's last entry in a small file of its own;
// the file holds only the accounts that wrote during the last ten seconds, so it stays tiny.
// Times are wall-clock milliseconds since the epoch. A clock set back or forward never blocks
// anybody: only a last entry from 0 to 10 seconds before now counts.
namespace flood_limit {

inline constexpr qint64 intervalMs = 10'000;

// Account → time of its last entry.
using LastEntries = std::map<uid_t, qint64>;

// Reads the file's lines "uid time"; a damaged line is skipped.
LastEntries parse(const QByteArray& text);

// How long the account still has to wait, in milliseconds; 0 when it may write now.
qint64 waitFor(const LastEntries& last, uid_t uid, qint64 nowMs);

// The file's text after the account wrote at `nowMs`: the entries that still count, and it.
QByteArray afterEntry(const LastEntries& last, uid_t uid, qint64 nowMs);

}  // namespace flood_limit

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Before an append touches the results file, its companion or the note of last entries, it
// leaves a note of how to take itself back: the sizes of the two files and the whole note of
// last entries as they were. The note goes away once all three are written. A service killed at
// any instruction in between leaves the note behind, and the next append (or the service's
// next start) puts all three files back as they were before, so an entry never stays without
// its companion line or its place in the flood limit.
namespace started_append {

struct Before {
    qint64 resultsSize = 0;
    qint64 companionSize = 0;
    QByteArray lastEntries;

    bool operator==(const Before&) const = default;
};

// The note's name beside the results file.
QString notePath(const QString& resultsPath);

// "<results size> <companion size>\n" and the note of last entries after it.
QByteArray noteText(const Before& before);

// The note read back; nothing when it is damaged.
std::optional<Before> parse(const QByteArray& text);

}  // namespace started_append

#pragma once

#include "journal/journal_rows.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Pupils as people rather than as strings: the same surname typed with a trailing space, in
// lower case, with ё or with a Latin letter that looks Cyrillic is one pupil to the teacher.

// What two spellings of one surname share: spaces trimmed and runs of them made one, lower
// case, ё as е, and the Latin letters that look like Cyrillic ones (a e o p c y x k m t b h, of
// either case) as those Cyrillic letters.
QString pupilKey(const QString& surname);

// Spellings of one key that differ, each group in alphabetical order, groups by their first
// spelling. Never merged here: the teacher is asked.
std::vector<QStringList> similarSurnames(const std::vector<JournalRow>& rows,
                                         const TextTable& texts);

// Where the teacher merges a group: every spelling of it to the one the class list writes
// (`listed`: every surname of the list), else to the one written most often; on a tie, to the
// tidiest (no Latin letters, then no spaces round it).
QHash<QString, QString> mergeOf(const QStringList& spellings, const std::vector<JournalRow>& rows,
                                const QSet<QString>& listed = {});

// Rows with the merged spellings replaced; nothing else changes. The spellings kept are made
// texts of `texts`, the rows' table.
void applyMerges(std::vector<JournalRow>& rows, TextTable& texts,
                 const QHash<QString, QString>& merges);

// For each row, why its entry needs a second look, or empty: its account also wrote under
// another surname, or its surname was also written from another account. Surnames are
// compared by key, so a typo is not taken for another pupil; rows without an account are
// never flagged. Four bytes a row: each note is written once and the rows point to it.
struct IdentityWarnings {
    std::vector<std::uint32_t> noteOfRow;  // 0: nothing to say
    QStringList notes;                     // notes[0] is empty

    std::size_t size() const { return noteOfRow.size(); }
    const QString& operator[](std::size_t row) const { return notes[noteOfRow[row]]; }
};
IdentityWarnings identityWarnings(const std::vector<JournalRow>& rows);

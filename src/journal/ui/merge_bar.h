#pragma once

#include "journal/journal_rows.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

// The strip above the table that offers look-alike surnames for merging, one group at a
// time, and remembers the teacher's answers: the merges made and the groups kept apart. A
// merge holds in this window only; the files are never changed.
class MergeBar : public QWidget {
public:
    // Called with the spellings just merged (spelling -> the one kept), for the rows shown.
    using Merged = std::function<void(const QHash<QString, QString>& merges)>;
    // The surnames the class list writes: a merge keeps the list's spelling.
    using Listed = std::function<QSet<QString>()>;
    MergeBar(Merged merged, Listed listed, QWidget* parent = nullptr);

    // Shows the first group of look-alike surnames among the rows not yet merged or kept
    // apart, or hides.
    void offer(const std::vector<JournalRow>& rows, const TextTable& texts);
    // Every merge so far, for rows read again: spelling -> the one kept.
    const QHash<QString, QString>& merges() const { return m_merges; }
    // Merges and kept-apart surnames belong to the files they were made on.
    void forget();

private:
    void merge();

    Merged m_merged;
    Listed m_listed;
    QLabel* m_note = nullptr;
    const std::vector<JournalRow>* m_rows = nullptr;  // those of the last offer
    const TextTable* m_texts = nullptr;               // and their texts
    QStringList m_offered;                            // the spellings the note offers to merge
    QHash<QString, QString> m_merges;
    QSet<QString> m_keptApart;  // pupil keys the teacher said are different pupils
};

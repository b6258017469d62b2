#include "journal/csv_command.h"

#include "journal/entry_key_set.h"
#include "journal/journal_csv.h"
#include "journal/journal_rows.h"
#include "journal/results_source.h"
#include "journal/unread_summary.h"

namespace {

// Written out whenever this much is waiting.
constexpr qsizetype flushBytes = 1 << 20;

bool flush(QIODevice& out, QByteArray& pending)
{
    const bool written = out.write(pending) == pending.size();
    pending.clear();
    return written;
}

}  // namespace

int runCsvCommand(const QStringList& paths, QIODevice& out, QIODevice& errors,
                  const QStringList& givenLabels)
{
    bool anyOpened = false;
    bool anyLines = false;
    bool anyEntry = false;
    bool outputTaken = true;
    const bool computers = !paths.isEmpty() && givenLabels.size() == paths.size();
    const QStringList labels = computers ? givenLabels : fileLabels(paths);
    QByteArray pending = journal_csv::header(computers ? journal_csv::Sources::classFolder
                                                       : journal_csv::Sources::files);
    std::vector<JournalRow> rows;
    TextTable texts;  // the run's, for every file: the writer makes each text's field once
    journal_csv::RowWriter writer(labels);
    EntryKeySet seen;
    for (int file = 0; file < paths.size(); ++file) {
        ResultsSinks sinks;
        sinks.entry = [&](ResultsEntry&& entry) {
            anyEntry = true;
            // Overlapping copies of one computer's file: each entry once. Only a hash of each
            // entry is kept, not the entry.
            if (!seen.insert(entryKey(entry))) {
                return;
            }
            rows.clear();
            appendRows(rows, entry, file);
            for (const JournalRow& row : rows) {
                writer.append(pending, row);
            }
            if (pending.size() >= flushBytes) {
                outputTaken = flush(out, pending) && outputTaken;
            }
        };
        sinks.unread = [&](UnreadLine&& line) {
            errors.write(QStringLiteral("Не прочитано: %1, строка %2 (%3): %4\n")
                             .arg(labels[file])
                             .arg(line.line)
                             .arg(unreadReasonText(line.reason), line.text)
                             .toUtf8());
        };
        qint64 size = 0;
        const QString error = streamResultsSource(paths[file], texts, sinks, size);
        if (!error.isEmpty()) {
            errors.write((error + QLatin1Char('\n')).toUtf8());
        } else {
            anyOpened = true;
        }
        anyLines = anyLines || size > 0;
    }
    outputTaken = flush(out, pending) && outputTaken;
    if (!outputTaken) {
        errors.write(QStringLiteral("Таблица не записана: вывод не принимает данные.\n").toUtf8());
        return 1;
    }
    const bool nothingRead = !anyOpened || (anyLines && !anyEntry);
    return nothingRead ? 1 : 0;
}

#include "journal/csv_command.h"

#include "journal/journal_csv.h"
#include "journal/journal_rows.h"
#include "journal/results_merge.h"
#include "journal/unread_summary.h"

#include <sys/resource.h>

namespace {

// Every file and its companion stay open while the files are merged: two descriptors a file,
// two more while a file that holds a copy of itself is read again. A year of weekly copies of
// a class's computers passes the usual soft limit of 1024, so the command takes all the kernel
// allows it.
void allowEveryFileOpen()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Written out whenever this much is waiting.
constexpr qsizetype flushBytes = 1 << 20;

// A short write counts as a failure. The buffer is emptied either way, so it stays bounded even
// when the output takes nothing.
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
    allowEveryFileOpen();
    std::vector<JournalRow> rows;
    TextTable texts;  // the run's, for every file: the writer makes each text's field once
    journal_csv::RowWriter writer(labels);
    MergeSinks sinks;
    sinks.entry = [&](const ResultsEntry& entry, int file) {
        anyEntry = true;
        rows.clear();
        appendRows(rows, entry, file);
        for (const JournalRow& row : rows) {
            writer.append(pending, row);
        }
        if (pending.size() >= flushBytes) {
            outputTaken = flush(out, pending) && outputTaken;
        }
    };
    sinks.unread = [&](UnreadLine&& line, int file) {
        errors.write(QStringLiteral("Не прочитано: %1, строка %2 (%3): %4\n")
                         .arg(labels[file])
                         .arg(line.line)
                         .arg(unreadReasonText(line.reason), line.text)
                         .toUtf8());
    };
    sinks.error = [&](const QString& error) { errors.write((error + QLatin1Char('\n')).toUtf8()); };
    // Side by side, in time order: a class's entries as they happened, each once.
    for (const MergedFile& file : mergeResultsFiles(paths, texts, sinks)) {
        anyOpened = anyOpened || file.read;
        anyLines = anyLines || file.size > 0;
    }
    outputTaken = flush(out, pending) && outputTaken;
    if (!outputTaken) {
        errors.write(QStringLiteral("Таблица не записана: вывод не принимает данные.\n").toUtf8());
        return 1;
    }
    const bool nothingRead = !anyOpened || (anyLines && !anyEntry);
    return nothingRead ? 1 : 0;
}

#include "journal/csv_command.h"

#include "journal/journal_csv.h"
#include "journal/journal_rows.h"
#include "journal/results_source.h"

#include <numeric>

int runCsvCommand(const QStringList& paths, QIODevice& out, QIODevice& errors)
{
    std::vector<ResultsSource> sources;
    bool anyOpened = false;
    bool anyLines = false;
    bool anyEntry = false;
    const QStringList labels = fileLabels(paths);
    for (int i = 0; i < paths.size(); ++i) {
        ResultsSource source = readResultsSource(paths[i]);
        if (!source.error.isEmpty()) {
            errors.write((source.error + QLatin1Char('\n')).toUtf8());
        } else {
            anyOpened = true;
        }
        anyLines = anyLines || source.size > 0;
        anyEntry = anyEntry || !source.parsed.entries.empty();
        for (const UnreadLine& line : source.parsed.unread) {
            errors.write(QStringLiteral("Не прочитано: %1, строка %2: %3\n")
                             .arg(labels[i])
                             .arg(line.line)
                             .arg(line.text)
                             .toUtf8());
        }
        sources.push_back(std::move(source));
    }
    const std::vector<JournalRow> rows = journalRows(sources);
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    out.write(csvBytes(rows, order, labels));
    const bool nothingRead = !anyOpened || (anyLines && !anyEntry);
    return nothingRead ? 1 : 0;
}

#include "journal/journal_load.h"

#include "journal/entry_key_set.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// One file's part: its rows and, per entry in file order, its key and how many rows it gave.
struct FileRows {
    ResultsSource source;
    int entries = 0;
    std::vector<JournalRow> rows;
    std::vector<std::size_t> entryKeys;
    std::vector<std::uint8_t> entryRows;  // an entry has a row per drill, at most drillCount
};

// Room for a file's rows from its size, so that they are not copied as they come: a school's
// files hold some 90 bytes a row. A file with more rows than that grows as usual.
constexpr qint64 fewestBytesPerRow = 48;
constexpr qint64 fewestBytesPerEntry = 60;

FileRows readFile(const QString& path, TextTable& texts,
                  const std::function<void(double)>& progress)
{
    FileRows file;
    file.source.path = path;
    const qint64 size = QFileInfo(path).size();
    file.rows.reserve(static_cast<std::size_t>(size / fewestBytesPerRow));
    file.entryKeys.reserve(static_cast<std::size_t>(size / fewestBytesPerEntry));
    file.entryRows.reserve(static_cast<std::size_t>(size / fewestBytesPerEntry));
    ResultsSinks sinks;
    sinks.entry = [&](ResultsEntry&& entry) {
        ++file.entries;
        const std::size_t before = file.rows.size();
        appendRows(file.rows, entry, 0);
        file.entryKeys.push_back(entryKey(entry));
        file.entryRows.push_back(static_cast<std::uint8_t>(file.rows.size() - before));
    };
    sinks.unread = [&](UnreadLine&& line) { file.source.parsed.unread.push_back(std::move(line)); };
    sinks.progress = progress;
    file.source.error = streamResultsSource(path, texts, sinks, file.source.size);
    return file;
}

}  // namespace

JournalLoad loadJournal(const QStringList& paths, const std::function<void(double share)>& progress)
{
    const auto count = static_cast<std::size_t>(paths.size());
    auto texts = std::make_shared<TextTable>();
    std::vector<FileRows> files(count);
    std::vector<double> shares(count, 0.0);
    std::mutex reporting;
    double reported = 0;
    auto report = [&](std::size_t file, double share) {
        if (!progress) {
            return;
        }
        const std::lock_guard<std::mutex> lock(reporting);
        shares[file] = share;
        double all = 0;
        for (double each : shares) {
            all += each;
        }
        all /= static_cast<double>(count);
        if (all > reported) {  // steady, whichever thread reports
            reported = all;
            progress(all);
        }
    };
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t file = next++; file < count; file = next++) {
            files[file] = readFile(paths[static_cast<qsizetype>(file)], *texts,
                                   [&, file](double share) { report(file, share); });
            report(file, 1.0);  // a file that could not be read, or an empty one, is done too
        }
    };
    const std::size_t threads =
        std::min<std::size_t>(count, std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; ++i) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }

    JournalLoad load;
    load.texts = std::move(texts);
    std::size_t total = 0;
    for (const FileRows& file : files) {
        total += file.rows.size();
    }
    load.rows.reserve(total);
    EntryKeySet seen;
    for (std::size_t index = 0; index < count; ++index) {
        FileRows& file = files[index];
        auto row = file.rows.begin();
        for (std::size_t entry = 0; entry < file.entryKeys.size(); ++entry) {
            const int rows = file.entryRows[entry];
            // Two copies of one computer's file, or a file opened twice: each entry once.
            if (seen.insert(file.entryKeys[entry])) {
                for (auto end = row + rows; row != end; ++row) {
                    row->file = static_cast<std::uint16_t>(index);
                    load.rows.push_back(*row);
                }
            } else {
                row += rows;
            }
        }
        // Freed file by file: the peak stays low.
        std::vector<JournalRow>().swap(file.rows);
        std::vector<std::size_t>().swap(file.entryKeys);
        std::vector<std::uint8_t>().swap(file.entryRows);
        load.sources.push_back(std::move(file.source));
        load.entriesRead.push_back(file.entries);
    }
    return load;
}

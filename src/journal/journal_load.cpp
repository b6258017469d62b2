#include "journal/journal_load.h"

#include "journal/entry_key_set.h"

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
    std::vector<std::pair<std::size_t, int>> entryRows;
};

FileRows readFile(const QString& path, const std::function<void(double)>& progress)
{
    FileRows file;
    file.source.path = path;
    ResultsSinks sinks;
    sinks.entry = [&](ResultsEntry&& entry) {
        ++file.entries;
        const std::size_t before = file.rows.size();
        appendRows(file.rows, entry, 0);
        file.entryRows.emplace_back(entryKey(entry), static_cast<int>(file.rows.size() - before));
    };
    sinks.unread = [&](UnreadLine&& line) { file.source.parsed.unread.push_back(std::move(line)); };
    sinks.progress = progress;
    file.source.error = streamResultsSource(path, sinks, file.source.size);
    // In file order: a cut entry's lines come back after the block's other lines.
    std::sort(file.source.parsed.unread.begin(), file.source.parsed.unread.end(),
              [](const UnreadLine& a, const UnreadLine& b) { return a.offset < b.offset; });
    return file;
}

}  // namespace

JournalLoad loadJournal(const QStringList& paths, const std::function<void(double share)>& progress)
{
    const auto count = static_cast<std::size_t>(paths.size());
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
            files[file] = readFile(paths[static_cast<qsizetype>(file)],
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
    std::size_t total = 0;
    for (const FileRows& file : files) {
        total += file.rows.size();
    }
    load.rows.reserve(total);
    EntryKeySet seen;
    for (std::size_t index = 0; index < count; ++index) {
        FileRows& file = files[index];
        auto row = file.rows.begin();
        for (const auto& [key, rows] : file.entryRows) {
            // Two copies of one computer's file, or a file opened twice: each entry once.
            if (seen.insert(key)) {
                for (auto end = row + rows; row != end; ++row) {
                    row->file = static_cast<std::uint16_t>(index);
                    load.rows.push_back(std::move(*row));
                }
            } else {
                row += rows;
            }
        }
        std::vector<JournalRow>().swap(file.rows);  // freed file by file: the peak stays low
        load.sources.push_back(std::move(file.source));
        load.entriesRead.push_back(file.entries);
    }
    return load;
}

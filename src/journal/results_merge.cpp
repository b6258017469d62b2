#include "journal/results_merge.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 msecsPerDay = qint64{24} * 60 * 60 * 1000;

qint64 momentOf(const ResultsEntry& entry)
{
    return entry.date.toJulianDay() * msecsPerDay + entry.time.msecsSinceStartOfDay();
}

bool sameNumbers(const DrillRecord& a, const DrillRecord& b)
{
    return a.drill == b.drill && a.units == b.units && a.errors == b.errors &&
           a.seconds == b.seconds && a.speed == b.speed;
}

// Everything the entry says, field by field; where it lies in its file does not count.
bool sameEntry(const ResultsEntry& a, const ResultsEntry& b)
{
    return a.date == b.date && a.time == b.time && a.surname == b.surname &&
           a.account == b.account && std::ranges::equal(a.drills, b.drills, sameNumbers);
}

// The entries handed on at the moment now being handed on. A moment holds a few entries (one
// a computer, and its copies); a file with thousands at one moment (a stuck clock) is compared
// with the last `limit` of them only, so memory and time stay bounded, at worst writing a copy
// twice.
class SameMoment {
public:
    // True when an identical entry was handed on at its moment.
    bool holdsCopyOf(const ResultsEntry& entry) const
    {
        return momentOf(entry) == m_moment &&
               std::ranges::any_of(m_entries, [&](const ResultsEntry& written) {
                   return sameEntry(written, entry);
               });
    }

    void remember(ResultsEntry&& entry)
    {
        const qint64 moment = momentOf(entry);
        if (moment != m_moment) {
            m_moment = moment;
            m_entries.clear();
            m_oldest = 0;
        }
        if (m_entries.size() < limit) {
            m_entries.push_back(std::move(entry));
        } else {
            m_entries[m_oldest] = std::move(entry);
            m_oldest = (m_oldest + 1) % limit;
        }
    }

private:
    static constexpr std::size_t limit = 1024;

    qint64 m_moment = std::numeric_limits<qint64>::min();
    std::vector<ResultsEntry> m_entries;
    std::size_t m_oldest = 0;  // overwritten next once `limit` are held
};

// One file being read: the entries of its current block not handed on yet.
class FileCursor {
public:
    FileCursor(const QString& path, qint64 blockBytes) : m_reader(path, blockBytes) {}

    // Reads blocks until one holds an entry not handed on, passing their unread lines on; false
    // at the end of the file.
    bool fill(int file, const MergeSinks& sinks)
    {
        while (m_next == m_block.entries.size()) {
            m_next = 0;
            if (!m_reader.next(m_block)) {
                m_block = {};
                if (!m_reader.error().isEmpty() && sinks.error) {
                    sinks.error(m_reader.error());
                }
                return false;
            }
            for (UnreadLine& line : m_block.unread) {
                if (sinks.unread) {
                    sinks.unread(std::move(line), file);
                }
            }
        }
        return true;
    }

    ResultsEntry& entry() { return m_block.entries[m_next]; }
    qint64 moment() const { return momentOf(m_block.entries[m_next]); }
    void advance() { ++m_next; }
    MergedFile outcome() const { return {m_reader.error().isEmpty(), m_reader.size()}; }

private:
    ResultsReader m_reader;
    ParsedResults m_block;
    std::size_t m_next = 0;
};

}  // namespace

std::vector<MergedFile> mergeResultsFiles(const QStringList& paths, const MergeSinks& sinks,
                                          qint64 blockBytes)
{
    std::vector<FileCursor> files;
    files.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        files.emplace_back(path, blockBytes);
    }
    // The files with an entry waiting, as a heap whose top waits with the earliest one.
    auto later = [&](int a, int b) {
        const qint64 momentA = files[static_cast<std::size_t>(a)].moment();
        const qint64 momentB = files[static_cast<std::size_t>(b)].moment();
        return momentA != momentB ? momentA > momentB : a > b;
    };
    std::vector<int> waiting;
    for (int file = 0; file < paths.size(); ++file) {
        if (files[static_cast<std::size_t>(file)].fill(file, sinks)) {
            waiting.push_back(file);
        }
    }
    std::ranges::make_heap(waiting, later);
    SameMoment handedOn;
    while (!waiting.empty()) {
        std::ranges::pop_heap(waiting, later);
        const int file = waiting.back();
        FileCursor& cursor = files[static_cast<std::size_t>(file)];
        ResultsEntry& entry = cursor.entry();
        if (!handedOn.holdsCopyOf(entry)) {
            if (sinks.entry) {
                sinks.entry(entry, file);
            }
            handedOn.remember(std::move(entry));
        }
        cursor.advance();
        if (cursor.fill(file, sinks)) {
            std::ranges::push_heap(waiting, later);
        } else {
            waiting.pop_back();
        }
    }
    std::vector<MergedFile> outcome;
    outcome.reserve(files.size());
    for (const FileCursor& cursor : files) {
        outcome.push_back(cursor.outcome());
    }
    return outcome;
}

#include "journal/results_merge.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>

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

// Where an entry goes in time order: the latest moment its file has reached with it (a clock
// set back does not take that back), then how many entries of its file reached that moment
// before it. Each file's entries come in file order, which is the order they were written in;
// the entries a set-back clock wrote stay right after the last one before it until the clock
// passes it again. Copies of one file have the same places, so they go on side by side.
struct Place {
    qint64 reached = std::numeric_limits<qint64>::min();
    int before = 0;
};

// The entries handed on last at the moment now reached. A copy of an entry comes at most one
// entry of each file after it; a file with thousands at one moment (a stuck clock) is compared
// with the last `m_limit` only, so memory and time stay bounded, at worst writing a copy twice.
class HandedOn {
public:
    explicit HandedOn(std::size_t files) : m_limit(4 * files + 16) {}

    // True when an identical entry was handed on at `reached`.
    bool holdsCopyOf(const ResultsEntry& entry, qint64 reached) const
    {
        return reached == m_reached && std::ranges::any_of(m_entries, [&](const auto& written) {
                   return sameEntry(written, entry);
               });
    }

    void remember(ResultsEntry&& entry, qint64 reached)
    {
        if (reached != m_reached) {
            m_reached = reached;
            m_entries.clear();
            m_oldest = 0;
        }
        if (m_entries.size() < m_limit) {
            m_entries.push_back(std::move(entry));
        } else {
            m_entries[m_oldest] = std::move(entry);
            m_oldest = (m_oldest + 1) % m_limit;
        }
    }

private:
    std::size_t m_limit;
    qint64 m_reached = std::numeric_limits<qint64>::min();
    std::vector<ResultsEntry> m_entries;
    std::size_t m_oldest = 0;  // overwritten next once `m_limit` are held
};

// One file being read: the entries of its current block not handed on yet.
class FileCursor {
public:
    FileCursor(const QString& path, TextTable& texts, qint64 blockBytes)
        : m_path(path), m_texts(&texts), m_blockBytes(blockBytes), m_reader(path, texts, blockBytes)
    {
    }

    // Makes the file's next entry (at the first call, its first) the one waiting, reading
    // blocks as it needs and passing their unread lines on; false at the end of the file.
    bool next(int file, const MergeSinks& sinks)
    {
        m_next += m_started ? 1 : 0;
        m_started = true;
        while (m_next == m_block.entries.size()) {
            m_next = 0;
            if (!m_reader.next(m_block)) {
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
        const qint64 moment = momentOf(entry());
        m_place = moment > m_place.reached ? Place{moment, 0}
                                           : Place{m_place.reached, m_place.before + 1};
        return true;
    }

    // True when the entry waiting was written before in this same file: the file is two
    // copies of one joined end to end, or has an older copy of itself after it. What is
    // written again starts with a copy of the file's first entry, after its latest one; it
    // is followed in step with the file read a second time from its start, a block at a time.
    bool repeatsItself()
    {
        if (m_place.before == 0) {  // later than every entry before it: written anew
            m_echo.reset();
            if (!m_first) {
                m_first = entry();
            }
            return false;
        }
        if (m_echo && m_echo->next(-1, {}) && sameEntry(m_echo->entry(), entry())) {
            return true;
        }
        m_echo.reset();
        if (!m_first || !sameEntry(*m_first, entry())) {
            return false;
        }
        m_echo = std::make_unique<FileCursor>(m_path, *m_texts, m_blockBytes);
        if (!m_echo->next(-1, {})) {  // at the first entry, the one just met again
            m_echo.reset();           // gone since: what is read is all handed on
            return false;
        }
        return true;
    }

    ResultsEntry& entry() { return m_block.entries[m_next]; }
    const Place& place() const { return m_place; }
    MergedFile outcome() const { return {m_reader.error().isEmpty(), m_reader.size()}; }

private:
    QString m_path;
    TextTable* m_texts;
    qint64 m_blockBytes;
    ResultsReader m_reader;
    ParsedResults m_block;
    std::size_t m_next = 0;
    bool m_started = false;
    Place m_place;  // of the entry waiting
    std::optional<ResultsEntry> m_first;
    std::unique_ptr<FileCursor> m_echo;  // the file read again, while its entries repeat
};

}  // namespace

std::vector<MergedFile> mergeResultsFiles(const QStringList& paths, TextTable& texts,
                                          const MergeSinks& sinks, qint64 blockBytes)
{
    std::vector<FileCursor> files;
    files.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        files.emplace_back(path, texts, blockBytes);
    }
    // The files with an entry waiting, as a heap whose top waits with the first in time order;
    // of entries with the same place, the one of the file named first.
    auto later = [&](int a, int b) {
        const Place& placeA = files[static_cast<std::size_t>(a)].place();
        const Place& placeB = files[static_cast<std::size_t>(b)].place();
        return std::tie(placeA.reached, placeA.before, a) >
               std::tie(placeB.reached, placeB.before, b);
    };
    std::vector<int> waiting;
    for (int file = 0; file < paths.size(); ++file) {
        if (files[static_cast<std::size_t>(file)].next(file, sinks)) {
            waiting.push_back(file);
        }
    }
    std::ranges::make_heap(waiting, later);
    HandedOn handedOn(files.size());
    while (!waiting.empty()) {
        std::ranges::pop_heap(waiting, later);
        const int file = waiting.back();
        FileCursor& cursor = files[static_cast<std::size_t>(file)];
        ResultsEntry& entry = cursor.entry();
        const qint64 reached = cursor.place().reached;
        if (!cursor.repeatsItself() && !handedOn.holdsCopyOf(entry, reached)) {
            if (sinks.entry) {
                sinks.entry(entry, file);
            }
            handedOn.remember(std::move(entry), reached);
        }
        if (cursor.next(file, sinks)) {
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

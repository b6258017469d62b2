// Reading a results file of 100 000 entries, as a school's year of lessons might leave: the
// parse alone, and the rows of the journal's table made from it.
#include "core/session.h"
#include "journal/journal_rows.h"
#include "journal/results_merge.h"
#include "journal/results_parser.h"
#include "results/results_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times three stages of the journal on the same made-up file: parsing its bytes, making table rows
// from the parsed entries, and ordering row indices by pupil. The bytes are built once in memory
// and shared, so no disk is involved. Each benchmark prepares the input of its stage before its
// loop, which keeps the earlier stages out of its figure.
constexpr int entryCount = 100000;

QByteArray yearOfEntries()
{
    QByteArray file;
    const QDateTime start(QDate(2024, 9, 2), QTime(8, 30));
    for (int i = 0; i < entryCount; ++i) {
        Сеанс сеанс;
        сеанс.фамилия = QStringLiteral("Ученик%1 Класс%2").arg(i % 30).arg(i % 4);
        // Two or three drills an entry, as a lesson goes.
        for (DrillCode code : {DrillCode::Ру2, DrillCode::Ру3, DrillCode::Ан1}) {
            // A drill is left out when the index plus its code divides by four, so the gap moves
            // from entry to entry.
            if ((i + static_cast<int>(code)) % 4 != 0) {
                Итог& итог = сеанс[code];
                итог.зн = 40 + i % 200;
                итог.ош = i % 17;
                итог.вр = 300 + i % 600;
                итог.скор = 10 + i % 90;
            }
        }
        // Entries lie 97 seconds apart, so the last comes about 112 days after the first.
        file += results_text::fileEntry(сеанс, start.addSecs(i * 97LL));
    }
    return file;
}

const QByteArray& file()
{
    // Built on the first call and kept until exit. Callers fetch it before their loops, so
    // generating is not timed.
    static const QByteArray bytes = yearOfEntries();
    return bytes;
}

void BM_ParseResultsFile(benchmark::State& state)
{
    const QByteArray& bytes = file();
    for (auto _ : state) {
        ParsedResults parsed = parseResults(bytes);
        benchmark::DoNotOptimize(parsed.entries.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["entries"] = entryCount;
}
BENCHMARK(BM_ParseResultsFile)->Unit(benchmark::kMillisecond);

void BM_TableRows(benchmark::State& state)
{
    std::vector<ResultsSource> sources(1);
    sources[0].parsed = parseResults(file());
    for (auto _ : state) {
        std::vector<JournalRow> rows = journalRows(sources, *sources[0].parsed.texts);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_TableRows)->Unit(benchmark::kMillisecond);

void BM_SortRowsByPupil(benchmark::State& state)
{
    std::vector<ResultsSource> sources(1);
    sources[0].parsed = parseResults(file());
    const TextTable& texts = *sources[0].parsed.texts;
    const std::vector<JournalRow> rows = journalRows(sources, *sources[0].parsed.texts);
    const std::vector<int> all = filteredRows(rows, texts, {});
    for (auto _ : state) {
        std::vector<int> order = all;
        sortRows(order, rows, texts, JournalColumn::pupil, true, {});
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SortRowsByPupil)->Unit(benchmark::kMillisecond);

// Merges one results file of these bytes as --csv merges, in its small blocks, again and
// again; the entries handed on each time.
void mergeFileOf(benchmark::State& state, const QByteArray& bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Трен.txt"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        state.SkipWithError("the file cannot be written");
        return;
    }
    out.close();
    int entries = 0;
    MergeSinks sinks;
    sinks.entry = [&](const ResultsEntry&, int) { ++entries; };
    for (auto _ : state) {
        TextTable texts;
        mergeResultsFiles({path}, texts, sinks);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["entries"] =
        static_cast<double>(entries) / static_cast<double>(state.iterations());
}

// A results file whose first megabytes are zeros without a line end, as a crash may leave
// it, then one entry. The time should grow with the zeros as reading them does, not with
// their square.
void BM_MergeFileWithoutLineEnds(benchmark::State& state)
{
    Сеанс сеанс;
    сеанс.фамилия = QStringLiteral("Петрова");
    mergeFileOf(state,
                QByteArray(static_cast<qsizetype>(state.range(0)), '\0') +
                    results_text::fileEntry(сеанс, QDateTime(QDate(2024, 9, 2), QTime(8, 30))));
}
BENCHMARK(BM_MergeFileWithoutLineEnds)
    ->Arg(qint64{2} << 20)
    ->Arg(qint64{8} << 20)
    ->Arg(qint64{32} << 20)
    ->Unit(benchmark::kMillisecond);

// A file whose empty lines an editor took out: no place in it to cut between blocks, so it is
// read whole before it is parsed. The time should still grow with its size alone.
void BM_MergeFileWithoutEmptyLines(benchmark::State& state)
{
    QByteArray bytes;
    const QDateTime start(QDate(2024, 9, 2), QTime(8, 30));
    for (qint64 i = 0; i < state.range(0); ++i) {
        Сеанс сеанс;
        сеанс.фамилия = QStringLiteral("Ученик%1").arg(i % 30);
        сеанс[DrillCode::Ру3].зн = 40;
        сеанс[DrillCode::Ру3].вр = 300;
        сеанс[DrillCode::Ру3].скор = 8;
        bytes += results_text::fileEntry(сеанс, start.addSecs(i * 97)).mid(2);  // no "\r\n"
    }
    mergeFileOf(state, bytes);
}
BENCHMARK(BM_MergeFileWithoutEmptyLines)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The journal's window opening a results file of 100 000 entries, from open() until the table,
// the filter lists and the charts show it. Run on the offscreen display.
#include "core/session.h"
#include "journal/ui/journal_window.h"
#include "results/results_text.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Writes one results file into a temporary folder, then times a new journal window on it again and
// again until its loading ends. The file is made before the loop and lives as long as the
// benchmark's folder object, whose destructor deletes it. While a window loads, the benchmark
// itself runs the event loop. If the file cannot be opened for writing, the path comes back empty.
QString yearOfEntries(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("Трен.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    const QDateTime start(QDate(2024, 9, 2), QTime(8, 30));
    for (int i = 0; i < 100000; ++i) {
        Сеанс сеанс;
        сеанс.фамилия = QStringLiteral("Ученик%1").arg(i % 30);
        сеанс[DrillCode::Ру2].зн = 40 + i % 200;
        сеанс[DrillCode::Ру2].вр = 300;
        сеанс[DrillCode::Ру2].скор = 8 + i % 40;
        сеанс[DrillCode::Ру3].зн = 10 + i % 20;
        сеанс[DrillCode::Ру3].вр = 300;
        сеанс[DrillCode::Ру3].скор = 2 + i % 4;
        file.write(results_text::fileEntry(сеанс, start.addSecs(i * 97LL)));
    }
    return path;
}

void BM_WindowOpensAYearOfEntries(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = yearOfEntries(folder);
    for (auto _ : state) {
        // Made and destroyed inside the loop, so both count in the time along with the loading.
        JournalWindow window;
        window.resize(1024, 768);
        window.show();
        window.open({path});
        while (window.isLoading()) {
            // Sleeps until an event arrives instead of spinning, then isLoading() is asked again.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}
// Wall-clock time, because waiting for events uses no CPU time.
BENCHMARK(BM_WindowOpensAYearOfEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[])
{
    // Must precede QApplication, which picks its platform plugin when constructed. A value set by
    // the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

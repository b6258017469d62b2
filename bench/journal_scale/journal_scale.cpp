// A school's years of results in a class folder, and the journal's window opening it.
//
//   bench_journal_scale generate FOLDER [ENTRIES] [COMPUTERS]
//       writes FOLDER/<computer>/Трен.txt and its companion, ENTRIES entries in all (10^6 by
//       default) spread over COMPUTERS computers (40): 20 classes of 30 pupils over five
//       school years, one to three drills an entry, each pupil with an account of its own.
//   bench_journal_scale window FOLDER
//       opens the folder as a class in the journal's window (offscreen) and prints the time
//       from open() to the filled table and the peak resident memory of this process.
//
// Generation and measurement are separate runs so that the peak memory is the window's alone.
#include "core/session.h"
#include "journal/ui/journal_window.h"
#include "results/results_text.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>

#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int classes = 20;
constexpr int pupilsPerClass = 30;

QString surnameOf(int pupil)
{
    static const char* const stems[] = {"Иванов", "Петров",  "Сидоров", "Кузнецов", "Смирнов",
                                        "Попов",  "Лебедев", "Козлов",  "Новиков",  "Морозов"};
    const int stem = pupil % 10;
    const bool girl = pupil % 2 == 1;
    return QString::fromUtf8(stems[stem]) + (girl ? QStringLiteral("а") : QString()) +
           QString::number(pupil / 10);
}

// Appends one entry and the companion line that names its account.
void writeEntry(QFile& results, QFile& companion, int pupil, const QDateTime& when, int seed)
{
    Сеанс сеанс;
    сеанс.фамилия = surnameOf(pupil);
    // One to three drills, as a lesson goes.
    const DrillCode drills[] = {DrillCode::Ру1, DrillCode::Ру2, DrillCode::Ру3,
                                DrillCode::Ру4, DrillCode::Ан2, DrillCode::Ан3};
    const int count = 1 + seed % 3;
    for (int i = 0; i < count; ++i) {
        Итог& итог = сеанс[drills[(seed / 3 + i * 2) % 6]];
        итог.зн = static_cast<qint16>(20 + (seed * 7 + i) % 400);
        итог.ош = static_cast<qint16>((seed + i) % 23);
        итог.вр = static_cast<qint16>(120 + (seed * 13) % 600);
        итог.скор = static_cast<qint16>(5 + (seed * 11 + i) % 140);
    }
    const QByteArray entry = results_text::fileEntry(сеанс, when);
    const qint64 offset = results.pos();
    results.write(entry);
    companion.write(QStringLiteral("%1\t%2\t%3\t%4\tpupil%5\t%6\n")
                        .arg(offset)
                        .arg(entry.size())
                        .arg(when.toString(Qt::ISODate))
                        .arg(20000 + pupil)
                        .arg(pupil, 3, 10, QLatin1Char('0'))
                        .arg(сеанс.фамилия)
                        .toUtf8());
}

int generate(const QString& folder, int entries, int computers)
{
    const QDate firstDay(2020, 9, 1);
    for (int computer = 0; computer < computers; ++computer) {
        const QString name = QStringLiteral("комп%1").arg(computer + 1, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder + QLatin1Char('/') + name);
        QFile results(folder + QLatin1Char('/') + name + QStringLiteral("/Трен.txt"));
        QFile companion(results.fileName() + QStringLiteral(".кто"));
        if (!results.open(QIODevice::WriteOnly) || !companion.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(results.fileName()));
            return 1;
        }
        const int mine = entries / computers + (computer < entries % computers ? 1 : 0);
        for (int i = 0; i < mine; ++i) {
            // One entry per lesson on each computer, six lessons a day, each lesson another
            // class; the pupil at a computer is the one of that class who sits there.
            const QDate day = firstDay.addDays(i / 6);
            const QTime time = QTime(8, 30).addSecs((i % 6) * 3300 + 2400 + computer * 7);
            const int schoolClass = i % classes;
            const int pupil = schoolClass * pupilsPerClass + computer % pupilsPerClass;
            writeEntry(results, companion, pupil, QDateTime(day, time), i * 31 + computer);
        }
    }
    return 0;
}

long peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int openWindow(const QString& folder)
{
    JournalWindow window;
    window.resize(1024, 768);
    window.show();
    QCoreApplication::processEvents();
    const long before = peakKib();
    QElapsedTimer clock;
    clock.start();
    window.openClass(folder);
    while (window.isLoading()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The filled table painted once.
    auto* table = window.findChild<QTableView*>(QStringLiteral("Таблица"));
    if (table != nullptr) {
        table->viewport()->repaint();
    }
    const qint64 elapsed = clock.elapsed();
    const int rows = table != nullptr ? table->model()->rowCount() : -1;
    std::printf("window: %d rows in %lld ms; peak memory %ld MiB (%ld MiB before open)\n", rows,
                static_cast<long long>(elapsed), peakKib() / 1024, before / 1024);
    return rows > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QStringList arguments = [&] {
        QStringList all;
        for (int i = 1; i < argc; ++i) {
            all << QString::fromLocal8Bit(argv[i]);
        }
        return all;
    }();
    if (arguments.size() >= 2 && arguments[0] == QStringLiteral("generate")) {
        const QCoreApplication app(argc, argv);
        return generate(arguments[1], arguments.value(2, QStringLiteral("1000000")).toInt(),
                        arguments.value(3, QStringLiteral("40")).toInt());
    }
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("window")) {
        QApplication app(argc, argv);
        return openWindow(arguments[1]);
    }
    std::fputs(
        "usage: bench_journal_scale generate FOLDER [ENTRIES] [COMPUTERS]\n"
        "       bench_journal_scale window FOLDER\n",
        stderr);
    return 2;
}

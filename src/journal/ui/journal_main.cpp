// tapotop-journal: the teacher's view of the results files the trainer writes.
#include "build_config.h"
#include "journal/class_folder.h"
#include "journal/csv_command.h"
#include "journal/journal_start.h"
#include "journal/ui/journal_window.h"
#include "journal/ui/qt_translations.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include <unistd.h>
#include <cstdio>

namespace {

// Goes out through fputs or as the value of a %s, so it is not itself read as a format string.
const char usage[] =
    "Использование: tapotop-journal [ФАЙЛ…]\n"
    "               tapotop-journal --class ПАПКА\n"
    "               tapotop-journal --csv [ФАЙЛ…] [--class ПАПКА]\n"
    "Показывает результаты учеников из файлов результатов Тапотопа. По умолчанию — папку\n"
    "класса из /etc/tapotop/tapotop.conf (class_folder = …), если она задана и в ней есть\n"
    "результаты, иначе файл, который пишет установленный тренажёр. С --csv печатает таблицу\n"
    "в формате CSV (UTF-8, «;», десятичная запятая) и завершается; код возврата 1, если ничего\n"
    "не прочитано. С --class читает папку класса: в ней по папке на компьютер, в каждой свой\n"
    "Трен.txt. С --config ФАЙЛ настройки читаются из этого файла вместо\n"
    "/etc/tapotop/tapotop.conf.\n";

// Filled by parse() and only read afterwards. An empty classFolder means that no folder was named
// on the command line or by the settings.
struct Arguments {
    bool csv = false;
    bool help = false;
    QString unknown;
    QString classFolder;
    QString settingsPath = QString::fromLatin1(site_config::defaultPath);
    QString note;  // why the configured class folder was not opened
    QStringList files;
    bool wholeClass = false;  // the files are the class folder's alone: named by computer
};

Arguments parse(int argc, char* argv[])
{
    Arguments arguments;
    // Turns false at a bare "--"; from then on every argument is a file, even one that begins with
    // a dash.
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (options && argument == QStringLiteral("--")) {
            options = false;
        } else if (options && argument == QStringLiteral("--csv")) {
            arguments.csv = true;
        } else if (options && argument == QStringLiteral("--class") && i + 1 < argc) {
            // The ++i steps over the value, so the loop does not read it again as a file. When
            // --class is the last argument, the i + 1 < argc test fails and the argument reaches
            // the branch for unknown options, which reports it.
            arguments.classFolder = QString::fromLocal8Bit(argv[++i]);
        } else if (options && argument == QStringLiteral("--config") && i + 1 < argc) {
            arguments.settingsPath = QString::fromLocal8Bit(argv[++i]);
        } else if (options &&
                   (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
            arguments.help = true;
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // A lone "-" has size 1 and is kept as a file name. If there are several unknown
            // options, the last one is reported.
            arguments.unknown = argument;
        } else {
            arguments.files << argument;
        }
    }
    // The settings are read only when the command line names neither a folder nor files, so
    // --config has an effect only in that case.
    if (arguments.classFolder.isEmpty() && arguments.files.isEmpty()) {
        const site_config::Settings settings = site_config::read(arguments.settingsPath);
        for (const QString& problem : settings.problems) {
            std::fprintf(stderr, "tapotop-journal: %s: %s\n",
                         arguments.settingsPath.toLocal8Bit().constData(),
                         problem.toLocal8Bit().constData());
        }
        const JournalStart start = defaultStart(
            settings, QString::fromUtf8(build_config::resultsFile), arguments.settingsPath);
        arguments.classFolder = start.classFolder;
        arguments.files = start.files;
        arguments.note = start.note;
    }
    if (!arguments.classFolder.isEmpty()) {
        // Must be decided before the folder's files are appended. With "--class K a.txt" the list
        // already holds a.txt, so wholeClass stays false and the CSV gets no computer names as
        // labels; with "--class K" alone it becomes true.
        arguments.wholeClass = arguments.files.isEmpty();
        arguments.files << class_folder::resultsFiles(arguments.classFolder);
    }
    return arguments;
}

// Needs only a QCoreApplication, so the CSV can be printed where there is no display.
int writeCsv(int argc, char* argv[], const QStringList& files, const QStringList& labels)
{
    const QCoreApplication app(argc, argv);
    QFile out;
    QFile errors;
    // QFile is opened over the C streams here and does not close them at the end; they stay with
    // the process.
    if (!out.open(stdout, QIODevice::WriteOnly) || !errors.open(stderr, QIODevice::WriteOnly)) {
        return 1;
    }
    return runCsvCommand(files, out, errors, labels);
}

}  // namespace

// Returns 0 for help, 2 for an unknown option, 1 when a class folder yields no files, and
// otherwise the status of the CSV command or of the event loop.
int main(int argc, char* argv[])
{
    // Parsed before QApplication takes its own options out of argv, so a Qt option such as
    // -platform counts as unknown here.
    const Arguments arguments = parse(argc, argv);
    if (arguments.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (!arguments.unknown.isEmpty()) {
        std::fprintf(stderr, "tapotop-journal: неизвестный параметр %s\n%s",
                     arguments.unknown.toLocal8Bit().constData(), usage);
        return 2;
    }
    if (!arguments.classFolder.isEmpty() && arguments.files.isEmpty()) {
        std::fprintf(stderr, "tapotop-journal: %s\n",
                     class_folder::nothingToRead(arguments.classFolder).toLocal8Bit().constData());
        return 1;
    }
    if (arguments.csv) {
        if (!arguments.note.isEmpty()) {
            std::fprintf(stderr, "tapotop-journal: %s\n", arguments.note.toLocal8Bit().constData());
        }
        // An empty label list is passed when the files are not a class folder's alone.
        return writeCsv(
            argc, argv, arguments.files,
            arguments.wholeClass ? class_folder::computersOf(arguments.files) : QStringList());
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tapotop-journal"));
    // Missing translations are only reported; the journal still opens.
    if (!installRussianQtTexts(app)) {
        std::fputs(
            "tapotop-journal: переводы Qt (qt6-translations-l10n) не найдены, "
            "окна выбора файла и печати будут на английском.\n",
            stderr);
    }
    JournalWindow window;
    const QRect screen = window.screen()->availableGeometry();
    // A 1920×1080 area gives a 1200×820 window at its top left corner, and a 1024×768 area is
    // filled whole.
    window.setGeometry(screen.x(), screen.y(), std::min(screen.width(), 1200),
                       std::min(screen.height(), 820));
    window.show();
    window.openStart({arguments.classFolder, arguments.files, arguments.note});
    const int status = QApplication::exec();
    if (window.waitsOnFiles()) {
        // A look or a reading may wait in the kernel on a share that hangs (a hard NFS mount
        // whose server is away), and the window's and Qt's threads would wait for it at the end;
        // only the end of the process ends that wait. Nothing is left unwritten: the journal
        // only reads there, and the class list is written at each edit.
        std::fflush(stdout);
        // _exit() neither flushes stdio nor runs destructors, so both streams are flushed by hand,
        // and the window's destructor, which waits for the loader, is not entered.
        std::fflush(stderr);
        ::_exit(status);
    }
    return status;
}

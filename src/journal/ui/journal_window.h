#pragma once

#include "journal/journal_load.h"
#include "journal/journal_rows.h"
#include "journal/journal_start.h"
#include "journal/results_source.h"
#include "journal/ui/file_change_watch.h"

#include <QDate>
#include <QFutureWatcher>
#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ClassListEditor;
struct LoadedFiles;
class GradeBookView;
class JournalFilters;
class JournalTableModel;
class MergeBar;
class PupilChartPanel;
class TablePrintJob;
class UnreadModel;
class QChartView;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;

// The teacher's journal: the results files as a table with filters, a chart of the chosen
// pupil and one of the class, the lines that could not be read, and the table as a
// spreadsheet file or on paper; a lesson-day grade book; the class list and who of a class
// has no entry on a day. It only ever reads the results files; the class list it also writes.
class JournalWindow : public QMainWindow {
public:
    using Today = std::function<QDate()>;
    explicit JournalWindow(Today today = &QDate::currentDate, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Reads the files on a worker thread; the window fills when they are read.
    void open(const QStringList& paths);
    // What the journal opens when started: a class folder or files, with a note that stays
    // above the table until the teacher opens something else.
    void openStart(const JournalStart& start);
    // Reads every computer's results file in a class folder, and shows which computer each
    // entry came from; a computer that appears later is read too.
    void openClass(const QString& folder);
    // From open() until the window shows what was read.
    bool isLoading() const { return m_loading; }

    // The rows on screen as the spreadsheet file "Сохранить CSV…" writes.
    QByteArray tableCsv() const;
    // The grade book of the rows on screen as "Ведомость в CSV…" writes it.
    QByteArray gradeBookCsv() const;

    // The rows on screen into a PDF file, laid out on a worker thread with a progress window
    // that can stop it; the status line says how it ended.
    void printToPdf(const QString& path);
    bool isPrinting() const;

    // Whether a look at the files or their reading is under way, perhaps waiting for good on a
    // share that hangs: the program then ends without waiting for it.
    bool waitsOnFiles() const;

private:
    void buildControls();
    // Reads the same files again, keeping the filters, the period and the sort.
    void reload();
    void load(const QStringList& paths);
    // Merges, kept-apart surnames and the class list belong to the files they were made on.
    void forgetPupilChoices();
    void showLoaded(JournalLoad loaded);
    void classListChanged();
    void merged(const QHash<QString, QString>& merges);
    RowFilter currentFilter() const;
    void applyFilters();
    void updateCharts();
    void updateGradeBook();
    QString selectionText() const;
    void chooseFiles();
    void chooseClass();
    void saveCsv();
    void saveAsPdf();
    void tell(const QString& message);
    // The message line: what the last load or opening said, under whether the class folder
    // answers.
    void showMessage(const QString& message);

    Today m_today;
    QStringList m_paths;
    QString m_classFolder;   // empty when files were opened one by one
    QString m_note;          // about what was opened at the start, shown above the table
    QString m_shownMessage;  // what the last load or opening said
    QFutureWatcher<std::shared_ptr<LoadedFiles>> m_loader;
    JournalTableModel* m_model = nullptr;
    UnreadModel* m_unread = nullptr;

    QPushButton* m_openButton = nullptr;
    QPushButton* m_openClassButton = nullptr;
    JournalFilters* m_filters = nullptr;
    QLabel* m_message = nullptr;
    MergeBar* m_mergeBar = nullptr;
    QWidget* m_content = nullptr;
    QTabWidget* m_views = nullptr;
    GradeBookView* m_gradeBook = nullptr;
    ClassListEditor* m_classList = nullptr;
    QTableView* m_table = nullptr;
    PupilChartPanel* m_pupilChart = nullptr;
    QChartView* m_classChart = nullptr;
    QSplitter* m_splitter = nullptr;
    QSplitter* m_charts = nullptr;
    QLabel* m_unreadReasons = nullptr;
    QGroupBox* m_unreadBox = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_summary = nullptr;
    bool m_loading = false;
    bool m_movingToFirstRow = false;
    bool m_keepView = false;  // the load under way is a reload of the files shown
    // New entries show within seconds, a class folder's new computers too. The files are
    // watched as they were when their reading began: what is written while they are read is
    // told again until a reading begins after it. A class folder that stops answering is said
    // so, and the rows read stay.
    FileChangeWatch m_watch{[this] { reload(); }};
    std::unique_ptr<TablePrintJob> m_print;
};

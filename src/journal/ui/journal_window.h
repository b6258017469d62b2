#pragma once

#include "journal/journal_load.h"
#include "journal/journal_rows.h"
#include "journal/results_source.h"
#include "journal/ui/table_printer.h"

#include <QDate>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class JournalTableModel;
class PupilChartPanel;
class UnreadModel;
class QChartView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPrinter;
class QProgressDialog;
class QPushButton;
class QSplitter;
class QTableView;

// The teacher's journal: the results files as a table with filters, a chart of the chosen
// pupil and one of the class, the lines that could not be read, and the table as a
// spreadsheet file or on paper. It only ever reads the files.
class JournalWindow : public QMainWindow {
public:
    using Today = std::function<QDate()>;
    explicit JournalWindow(Today today = &QDate::currentDate, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Reads the files on a worker thread; the window fills when they are read.
    void open(const QStringList& paths);
    // Reads every computer's results file in a class folder, and shows which computer each
    // entry came from; a computer that appears later is read too.
    void openClass(const QString& folder);
    // From open() until the window shows what was read.
    bool isLoading() const { return m_loading; }

    // The rows on screen as the spreadsheet file "Сохранить CSV…" writes.
    QByteArray tableCsv() const;

    // The rows on screen into a PDF file, laid out on a worker thread with a progress window
    // that can stop it; the status line says how it ended.
    void printToPdf(const QString& path);
    bool isPrinting() const { return m_printing; }

private:
    void buildControls();
    // Reads the same files again, keeping the filters, the period and the sort.
    void reload();
    void load(const QStringList& paths);
    // Merges and kept-apart surnames belong to the files they were made on.
    void forgetPupilChoices();
    void watchFiles();
    QStringList fileStamps() const;
    void showLoaded(JournalLoad loaded);
    void fillFilterChoices();
    // The first group of look-alike surnames not yet merged or kept apart, offered above the
    // table.
    void offerMerge();
    void mergeOffered();
    RowFilter currentFilter() const;
    void applyFilters();
    void updateCharts();
    QString selectionText() const;
    void chooseFiles();
    void chooseClass();
    void saveCsv();
    void printTable();
    void saveAsPdf();
    void tell(const QString& message);
    void startPrinting(std::shared_ptr<QPrinter> printer, int fromPage, int toPage,
                       const QString& doneText);

    Today m_today;
    QStringList m_paths;
    QString m_classFolder;  // empty when files were opened one by one
    QFutureWatcher<std::shared_ptr<JournalLoad>> m_loader;
    JournalTableModel* m_model = nullptr;
    UnreadModel* m_unread = nullptr;

    QPushButton* m_openButton = nullptr;
    QPushButton* m_openClassButton = nullptr;
    QComboBox* m_pupil = nullptr;
    QComboBox* m_days = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_drill = nullptr;
    QWidget* m_computerFilter = nullptr;  // caption and list, shown for a class folder
    QComboBox* m_computer = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_mergeBar = nullptr;
    QLabel* m_mergeNote = nullptr;
    QStringList m_offered;  // the spellings the note offers to merge
    // Merged on the teacher's word, in this window only: spelling -> the one kept. The files
    // are never changed.
    QHash<QString, QString> m_merges;
    QSet<QString> m_keptApart;  // pupil keys the teacher said are different pupils
    QWidget* m_content = nullptr;
    QTableView* m_table = nullptr;
    PupilChartPanel* m_pupilChart = nullptr;
    QChartView* m_classChart = nullptr;
    QSplitter* m_splitter = nullptr;
    QSplitter* m_charts = nullptr;
    QLabel* m_unreadReasons = nullptr;
    QGroupBox* m_unreadBox = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_summary = nullptr;
    bool m_fillingChoices = false;
    bool m_loading = false;
    bool m_movingToFirstRow = false;
    bool m_printing = false;
    bool m_keepView = false;  // the load under way is a reload of the files shown
    // New entries show within seconds: notifications where the file system gives them, and a
    // look at each file's size and time every two seconds where it does not (network shares).
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QStringList m_stamps;
    std::shared_ptr<QPrinter> m_printer;  // shared with the worker that paints on it
    QFutureWatcher<table_printer::Outcome> m_printJob;
    QProgressDialog* m_printProgress = nullptr;
};

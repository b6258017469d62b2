#pragma once

#include "journal/journal_printout.h"
#include "journal/ui/table_printer.h"

#include <QFutureWatcher>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QProgressDialog;
class QWidget;

// The journal's table on paper or in a PDF file: the print dialog with the page count and a
// page range, then the pages laid out on a worker thread with a progress window that can stop
// it. The status line says how it ended; a job that cannot be done is refused in words.
class TablePrintJob {
public:
    // The rows on screen, copied for the worker, and how many they are.
    struct Source {
        std::function<Printout()> printout;
        std::function<int()> rowCount;
    };
    TablePrintJob(QWidget* window, QLabel* status, Source source);
    ~TablePrintJob();  // stops a job under way and waits for it
    TablePrintJob(const TablePrintJob&) = delete;
    TablePrintJob& operator=(const TablePrintJob&) = delete;

    // Opens the print dialog and prints what it says.
    void print();
    // Into a PDF file without a dialog.
    void printToPdf(const QString& path);
    bool isPrinting() const { return m_printing; }

private:
    void start(const std::shared_ptr<QPrinter>& printer, int fromPage, int toPage,
               const QString& doneText);
    void finished(const QString& doneText);
    void tell(const QString& message);

    QWidget* m_window;
    QLabel* m_status;
    Source m_source;
    bool m_printing = false;
    std::shared_ptr<QPrinter> m_printer;  // shared with the worker that paints on it
    QFutureWatcher<table_printer::Outcome> m_job;
    QProgressDialog* m_progress = nullptr;
};

/*
 * Prints the table on paper or into a PDF file on a worker thread, with a progress window that can
 * stop it. print() asks for the printer and pages in a dialog, printToPdf() takes a path; both
 * prepare a QPrinter and pass it to start(). Progress and cancelling travel between the worker's
 * promise and the watcher m_job, and finished() reports the end on the window's thread. m_printing
 * is set from start() to finished(), and a second request in that time does nothing.
 */
#include "journal/ui/table_print_job.h"

#include "core/controls.h"

#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

TablePrintJob::TablePrintJob(QWidget* window, QLabel* status, Source source)
    : m_window(window), m_status(status), m_source(std::move(source))
{
    m_progress = controls::named(new QProgressDialog(window), "ХодПечати");
    m_progress->setWindowTitle(QStringLiteral("Печать"));
    m_progress->setCancelButtonText(QStringLiteral("Отменить"));
    // Otherwise the window would reset and close itself on reaching the last page; finished()
    // hides it instead.
    m_progress->setAutoReset(false);
    m_progress->setAutoClose(false);
    m_progress->setWindowModality(Qt::WindowModal);
    // A new QProgressDialog shows itself after a few seconds unless it is reset, even with no job
    // under way.
    m_progress->reset();
    m_progress->hide();
    // This only asks: the worker learns of it at its next progress report.
    QObject::connect(m_progress, &QProgressDialog::canceled, m_window, [this] { m_job.cancel(); });
    QObject::connect(&m_job, &QFutureWatcherBase::progressRangeChanged, m_progress,
                     &QProgressDialog::setRange);
    QObject::connect(
        &m_job, &QFutureWatcherBase::progressValueChanged, m_progress, [this](int page) {
            m_progress->setValue(page);
            m_progress->setLabelText(QStringLiteral("Печать таблицы: страница %1 из %2")
                                         .arg(page)
                                         .arg(m_progress->maximum()));
        });
}

TablePrintJob::~TablePrintJob()
{
    // Cancelled before waiting, so that the worker is told to stop at its next report and the wait
    // need not last for the whole table.
    m_job.cancel();
    m_job.waitForFinished();
}

void TablePrintJob::print()
{
    if (m_printing) {
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (const QString problem = table_printer::prepare(*printer); !problem.isEmpty()) {
        tell(problem);
        return;
    }
    const int rows = m_source.rowCount();
    // The capacity is taken from the printer after prepare() has set it up. Rows without a single
    // page mean that a row does not fit the sheet.
    const int pages = pageCount(rows, table_printer::capacityOf(*printer));
    if (rows == 0 || pages == 0) {
        tell(rows == 0 ? QStringLiteral("Нечего печатать: в таблице нет строк.")
                       : QStringLiteral("Строка таблицы не помещается на лист А4."));
        return;
    }
    QPrintDialog dialog(printer.get(), m_window);
    // A narrow dialog's title is cut by the window manager at 1024×768: the count comes first
    // there, and the status line under the dialog tells it whole while the dialog is open.
    dialog.setWindowTitle(
        QStringLiteral("Страниц: %1, строк: %2 — печать журнала").arg(pages).arg(rows));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pages);
    // Kept to put the status line back if the dialog is dismissed.
    const QString before = m_status->text();
    m_status->setText(QStringLiteral("К печати: строк %1, страниц %2. Выберите принтер и "
                                     "страницы в окне печати.")
                          .arg(rows)
                          .arg(pages));
    if (dialog.exec() != QDialog::Accepted) {
        m_status->setText(before);
        return;
    }
    // 0 and 0 stand for the whole table, as in printToPdf(); the dialog's page numbers count only
    // when a range was chosen.
    const bool range = printer->printRange() == QPrinter::PageRange;
    start(printer, range ? printer->fromPage() : 0, range ? printer->toPage() : 0,
          printer->outputFormat() == QPrinter::PdfFormat
              ? QStringLiteral("Таблица сохранена в PDF: %1").arg(printer->outputFileName())
              : QStringLiteral("Таблица отправлена на принтер «%1»").arg(printer->printerName()));
}

void TablePrintJob::printToPdf(const QString& path)
{
    if (m_printing) {
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    if (const QString problem = table_printer::prepare(*printer); !problem.isEmpty()) {
        tell(problem);
        return;
    }
    start(printer, 0, 0, QStringLiteral("Таблица сохранена в PDF: %1").arg(path));
}

void TablePrintJob::start(const std::shared_ptr<QPrinter>& printer, int fromPage, int toPage,
                          const QString& doneText)
{
    m_printing = true;
    m_printer = printer;
    // Taken here, on the window's thread; the worker reads only this printout and not the source.
    auto printout = std::make_shared<Printout>(m_source.printout());
    m_progress->setLabelText(QStringLiteral("Печать таблицы…"));
    // An empty range shows a busy bar until the worker first reports its number of pages.
    m_progress->setRange(0, 0);
    m_progress->setValue(0);
    m_progress->show();
    m_status->setText(QStringLiteral("Печать таблицы…"));
    // Each job connects its own closing text. Without this the second job would also run the
    // handler of the first.
    QObject::disconnect(&m_job, &QFutureWatcherBase::finished, nullptr, nullptr);
    QObject::connect(&m_job, &QFutureWatcherBase::finished, m_window,
                     [this, doneText] { finished(doneText); });
    // Set after the handler is connected, so a job that ends at once is still noticed. The worker
    // shares ownership of the printer and the printout, which therefore last as long as it runs.
    m_job.setFuture(QtConcurrent::run(
        [printer, printout, fromPage, toPage](QPromise<table_printer::Outcome>& promise) {
            promise.addResult(table_printer::print(*printer, *printout, fromPage, toPage,
                                                   [&](int done, int total) {
                                                       // Runs on the worker thread: the promise carries the
                                                       // numbers to the watcher, and false asks print() to
                                                       // stop.
                                                       promise.setProgressRange(0, total);
                                                       promise.setProgressValue(done);
                                                       return !promise.isCanceled();
                                                   }));
        }));
}

void TablePrintJob::finished(const QString& doneText)
{
    m_progress->hide();
    // A cancelled promise stores no result, and asking for a missing one is not allowed; an empty
    // outcome stands in for it.
    const table_printer::Outcome outcome =
        m_job.future().resultCount() > 0 ? m_job.result() : table_printer::Outcome{};
    // Cleared before any message box opens, as tell() returns only when the teacher closes it.
    m_printing = false;
    m_printer.reset();
    if (outcome.cancelled || m_job.isCanceled()) {
        m_status->setText(QStringLiteral("Печать отменена: ничего не сохранено."));
    } else if (!outcome.problem.isEmpty()) {
        m_status->setText(outcome.problem);
        tell(outcome.problem);
    } else {
        m_status->setText(QStringLiteral("%1 (страниц: %2)").arg(doneText).arg(outcome.pages));
    }
}

void TablePrintJob::tell(const QString& message)
{
    QMessageBox::warning(m_window, m_window->windowTitle(), message);
}

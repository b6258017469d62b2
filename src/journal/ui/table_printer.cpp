/*
 * Lays out and paints the journal table on a QPrinter one sheet at a time. geometryOf() measures
 * the sheet in device pixels; the row counts from capacityOf() and the drawing in paintSheet()
 * both rest on it, so a changed spacing has to stay in step in both. print() counts the sheets of
 * the whole table, cuts that to the range asked for and paints it with one QPainter, calling back
 * after each sheet. prepare() sets the page layout, so it belongs before counting and printing.
 */
#include "journal/ui/table_printer.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace table_printer {
namespace {

// Named explicitly: a printer's own default font may lack Cyrillic letters.
QFont tableFont(bool bold = false, double points = 9)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Sizes in device pixels at the printer's resolution.
struct Geometry {
    QRectF area;  // the paintable part of the sheet, from (0, 0)
    double line = 0;
    double headingLines = 0;  // heading and selection, first sheet only
    double rowsTop = 0;       // below the column titles
    double rowsBottom = 0;    // above the footer
};

// The font metrics are taken against the printer, since the same point size gives a different
// pixel height at another resolution.
Geometry geometryOf(QPrinter& printer)
{
    Geometry geometry;
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    geometry.area = QRectF(0, 0, paint.width(), paint.height());
    geometry.line = QFontMetricsF(tableFont(), &printer).height() * 1.35;
    // A height in pixels despite the name: the bold 12-point heading line plus one ordinary line
    // for the selection.
    geometry.headingLines =
        QFontMetricsF(tableFont(true, 12), &printer).height() * 1.4 + geometry.line;
    geometry.rowsTop = geometry.line;
    geometry.rowsBottom = geometry.area.height() - geometry.line;
    return geometry;
}

QString labelOf(QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                         : printer.printerName();
}

void paintSheet(QPainter& painter, const Geometry& geometry, const Printout& printout, int page,
                int pages, std::pair<int, int> rows)
{
    const QRectF& area = geometry.area;
    double top = 0;
    const QFontMetricsF metrics(tableFont(), painter.device());
    auto text = [&](const QRectF& box, const QString& value, Qt::Alignment align) {
        painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(value, Qt::ElideRight, box.width()));
    };
    // Sheet 1 is the first of the table, not of the range: a job for sheets 2 to 3 carries no
    // heading.
    if (page == 1) {
        painter.setFont(tableFont(true, 12));
        const double headingHeight = geometry.headingLines - geometry.line;
        painter.drawText(QRectF(0, 0, area.width(), headingHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, printout.heading);
        painter.setFont(tableFont());
        text(QRectF(0, headingHeight, area.width(), geometry.line), printout.selection,
             Qt::AlignLeft);
        top = geometry.headingLines;
    }
    const double padding = geometry.line * 0.2;
    auto cells = [&](double y, bool bold, const std::function<QString(JournalColumn)>& cell) {
        painter.setFont(tableFont(bold));
        double x = 0;
        for (int i = 0; i < journalColumnCount; ++i) {
            const auto column = static_cast<JournalColumn>(i);
            const double width = area.width() * columnShare(column);
            // Relies on the order of the enum: whatever stands from units to speed is aligned
            // right.
            const bool number = column >= JournalColumn::units && column <= JournalColumn::speed;
            text(QRectF(x + padding, y, width - 2 * padding, geometry.line), cell(column),
                 number ? Qt::AlignRight : Qt::AlignLeft);
            x += width;
        }
    };
    cells(top, true, [](JournalColumn column) { return columnTitle(column); });
    top += geometry.rowsTop;
    painter.drawLine(QPointF(0, top), QPointF(area.width(), top));
    // The range is half open, and nothing here compares it with the foot of the sheet: the rows
    // fit because capacityOf() divided the same geometry.
    for (int row = rows.first; row < rows.second; ++row) {
        const JournalRow& shown = printout.rows[static_cast<std::size_t>(row)];
        cells(top, false, [&](JournalColumn column) {
            return cellText(shown, column, printout.labels, CellStyle::withUnits);
        });
        top += geometry.line;
    }
    // The footer counts sheets of the whole table, so sheet 3 of 7 printed alone is still numbered
    // 3 out of 7.
    painter.setFont(tableFont());
    painter.drawText(QRectF(0, geometry.rowsBottom, area.width(), geometry.line),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Страница %1 из %2").arg(page).arg(pages));
}

}  // namespace

QString prepare(QPrinter& printer)
{
    if (!printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                           QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter))) {
        return QStringLiteral("Принтер «%1» не принимает лист А4.").arg(labelOf(printer));
    }
    // Also the name the print dialog offers for a file: no colon, which a Windows share refuses.
    printer.setDocName(QStringLiteral("Тапотоп — журнал"));
    return {};
}

// On a sheet 1000 pixels high with a line of 30 and a heading of 80, titles and footer leave 940:
// 31 rows on a later sheet, and 860 / 30 cut down to 28 on the first.
PageCapacity capacityOf(QPrinter& printer)
{
    const Geometry geometry = geometryOf(printer);
    const double rowsHeight = geometry.rowsBottom - geometry.rowsTop;
    PageCapacity capacity;
    if (geometry.line <= 0) {
        return capacity;
    }
    capacity.otherPages = std::max(0, static_cast<int>(rowsHeight / geometry.line));
    capacity.firstPage =
        std::max(0, static_cast<int>((rowsHeight - geometry.headingLines) / geometry.line));
    return capacity;
}

Outcome print(QPrinter& printer, const Printout& printout, int fromPage, int toPage,
              const std::function<bool(int done, int total)>& goOn)
{
    Outcome outcome;
    const QString label = labelOf(printer);
    const int rows = static_cast<int>(printout.rows.size());
    const PageCapacity capacity = capacityOf(printer);
    const int pages = pageCount(rows, capacity);
    // This refusal and the next return without failed(): nothing has been written yet, and a PDF
    // already at that path stays.
    if (rows == 0) {
        outcome.problem = QStringLiteral("Нечего печатать: в таблице нет строк.");
        return outcome;
    }
    if (pages == 0) {
        outcome.problem = QStringLiteral(
                              "Таблица не помещается на лист принтера «%1»: выберите лист "
                              "побольше или поля поуже.")
                              .arg(label);
        return outcome;
    }
    // With 5 sheets, 0 and 0 give 1 to 5, 7 and 9 give 5 to 5, and 4 and 2 give 4 to 4. first
    // never exceeds pages, which std::clamp needs of its bounds.
    const int first = fromPage > 0 ? std::min(fromPage, pages) : 1;
    const int last = toPage > 0 ? std::clamp(toPage, first, pages) : pages;
    const bool toPdf = printer.outputFormat() == QPrinter::PdfFormat;
    // Called with the painter ended or never begun, so that the PDF is no longer being painted
    // when it is removed.
    auto failed = [&](const QString& problem) {
        outcome.problem = problem;
        if (toPdf) {
            QFile::remove(printer.outputFileName());  // never a part left to pass for the whole
        }
        return outcome;
    };
    QPainter painter;
    if (!painter.begin(&printer)) {
        return failed(toPdf ? QStringLiteral("Файл «%1» не удалось создать: нет доступа к "
                                             "папке или диск полон.")
                                  .arg(label)
                            : QStringLiteral("Принтер «%1» не принял задание.").arg(label));
    }
    const Geometry geometry = geometryOf(printer);
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first sheet; a newPage() before it would leave a blank
        // one.
        if (page > first && !printer.newPage()) {
            painter.end();
            return failed(
                QStringLiteral("Печать на «%1» прервалась на странице %2.").arg(label).arg(page));
        }
        paintSheet(painter, geometry, printout, page, pages, rowsOfPage(page, rows, capacity));
        ++outcome.pages;
        // Asked after the last sheet too, so a stop there still cancels the job and removes the
        // PDF. For sheets 3 to 5 the calls report 1, 2 and 3 out of 3.
        if (goOn && !goOn(outcome.pages, last - first + 1)) {
            // Aborted while the painter is still active; ending it first would complete the job.
            printer.abort();
            painter.end();
            outcome.cancelled = true;
            if (toPdf) {
                QFile::remove(printer.outputFileName());
            }
            return outcome;
        }
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error) {
        return failed(QStringLiteral("Печать на «%1» не удалась.").arg(label));
    }
    return outcome;
}

}  // namespace table_printer

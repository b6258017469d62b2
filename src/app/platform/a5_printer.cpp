/*
 * Prints text lines on one A5 sheet and turns each failure it detects into a PrintOutcome with a
 * Russian message. printOnDefaultPrinter() finds the desktop's printer, rules out one whose listed
 * sizes lack A5, and hands the rest to printLines(). That function sets the page up, draws line by
 * line and closes the job, so its result covers the printing as well as the setup.
 */
#include "app/platform/a5_printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace a5_printer {
namespace {

QString printerLabel(const QPrinter& printer)
{
    // A PDF job is named in messages by its file, a real printer by its queue.
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                         : printer.printerName();
}

PrintOutcome refusal(const QString& reason)
{
    return {false, reason + QStringLiteral(" Результаты не напечатаны.")};
}

PrintOutcome refusesA5(const QString& printer)
{
    return refusal(QStringLiteral("Принтер «%1» не принимает лист А5.").arg(printer));
}

}  // namespace

PrintOutcome printOnDefaultPrinter(const QStringList& lines)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return refusal(QStringLiteral(
            "Принтер не найден: на этом компьютере не выбран принтер по умолчанию."));
    }
    const QList<QPageSize> sizes = info.supportedPageSizes();
    const bool takesA5 = std::any_of(sizes.begin(), sizes.end(), [](const QPageSize& size) {
        return size.id() == QPageSize::A5;
    });
    // An empty list means the sizes are unknown, not that A5 is refused; printLines() then settles
    // it by trying.
    if (!sizes.isEmpty() && !takesA5) {
        return refusesA5(info.printerName());
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return printLines(printer, lines);
}

PrintOutcome printLines(QPrinter& printer, const QStringList& lines)
{
    const QString label = printerLabel(printer);
    printer.setPageOrientation(QPageLayout::Portrait);
    // The size is read back as well, in case the printer ends up with a page other than the one
    // asked for.
    if (!printer.setPageSize(QPageSize(QPageSize::A5)) ||
        printer.pageLayout().pageSize().id() != QPageSize::A5) {
        return refusesA5(label);
    }
    printer.setFullPage(false);  // the painter's origin is the top left of the printable area
    printer.setDocName(QStringLiteral("Тапотоп: результаты работы"));

    QPainter painter;
    if (!painter.begin(&printer)) {
        return refusal(QStringLiteral("Принтер «%1» не готов к печати.").arg(label));
    }
    // Named explicitly: a printer's own default font may lack Cyrillic letters.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    painter.setFont(font);
    // Measured for the printer, whose resolution differs from the screen's.
    const QFontMetricsF metrics(font, &printer);
    // drawText() places the baseline, so starting one ascent down keeps the first line's top
    // inside the printable area.
    double baseline = metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(0, baseline), line);
        baseline += metrics.lineSpacing();
    }
    // Ending the painter finishes the job, so some failures show up only here.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return refusal(QStringLiteral("Печать на принтере «%1» не удалась.").arg(label));
    }
    return {true, {}};
}

}  // namespace a5_printer

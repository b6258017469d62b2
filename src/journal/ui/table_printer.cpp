#include "journal/ui/table_printer.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace table_printer {

QString printOnDefaultPrinter(const QString& html)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return QStringLiteral(
            "Принтер не найден: на этом компьютере не выбран принтер по умолчанию. "
            "Таблицу можно сохранить в PDF.");
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return print(printer, html);
}

QString printToPdf(const QString& html, const QString& pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return print(printer, html);
}

QString print(QPrinter& printer, const QString& html)
{
    const QString label = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                        : printer.printerName();
    if (!printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                           QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter))) {
        return QStringLiteral("Принтер «%1» не принимает лист А4.").arg(label);
    }
    printer.setDocName(QStringLiteral("Тапотоп: журнал"));
    QTextDocument document;
    // Named explicitly: a printer's own default font may lack Cyrillic letters.
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 9));
    document.setHtml(html);
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        return QStringLiteral("Печать на «%1» не удалась.").arg(label);
    }
    return {};
}

}  // namespace table_printer

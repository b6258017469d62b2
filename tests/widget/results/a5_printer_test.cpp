#include "app/platform/a5_printer.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("%1 failed: %2")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

const QStringList sheet{
    QStringLiteral("     Результаты работы на клавиатурном тренажёре"),
    QStringLiteral("     14.12.2009 9:05:30Петрова"),
    QStringLiteral("   Ру2: зн 25 ош 3 вр 120 сек, скор 12 зн / мин;     "),
    QStringLiteral("   Ан3: сл 12 вр 60 сек, скор 12 сл / мин"),
};

TEST(A5Printer, PrintsTheLinesInOrderOnOneA5Page)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Start from another size, as a printer set up for A4 would.
    printer.setPageSize(QPageSize(QPageSize::A4));

    const PrintOutcome outcome = a5_printer::printLines(printer, sheet);
    ASSERT_TRUE(outcome.printed) << outcome.message.toStdString();

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A5)"))) << info.toStdString();

    // Text comes back line by line, top to bottom; the spacing inside a line is the PDF
    // reader's guess, so lines are compared with their spaces collapsed.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList printed;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty() && line.trimmed() != QStringLiteral("\f")) {
            printed << line.simplified();
        }
    }
    QStringList expected;
    for (const QString& line : sheet) {
        expected << line.simplified();
    }
    EXPECT_EQ(printed, expected) << text.toStdString();

    // The first line starts right at the top of the printable area.
    const QString bbox =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpressionMatch first =
        QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""))
            .match(bbox);
    ASSERT_TRUE(first.hasMatch()) << bbox.toStdString();
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    EXPECT_NEAR(first.captured(2).toDouble(), printable.top(), 2.0);
}

TEST(A5Printer, NoDefaultPrinterIsAClearMessage)
{
    // A print server that does not exist: the desktop then has no default printer.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    const PrintOutcome outcome = a5_printer::printOnDefaultPrinter(sheet);
    EXPECT_FALSE(outcome.printed);
    EXPECT_EQ(outcome.message,
              QStringLiteral("Принтер не найден: на этом компьютере не выбран принтер по "
                             "умолчанию. Результаты не напечатаны."));
}

}  // namespace

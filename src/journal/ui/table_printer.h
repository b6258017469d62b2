#pragma once

#include <QString>

class QPrinter;

// The journal's table on paper: A4 landscape, on the desktop's default printer or into a PDF
// file. Returns an empty text when the job went out, otherwise what the teacher is told.
namespace table_printer {

QString printOnDefaultPrinter(const QString& html);
QString printToPdf(const QString& html, const QString& pdfPath);
QString print(QPrinter& printer, const QString& html);

}  // namespace table_printer

#pragma once

#include "core/platform.h"

#include <QStringList>

class QPrinter;

// The one way the trainer prints: lines of text from the top left of the printable area of a
// single A5 sheet, in a font named here rather than left to the printer. The job is finished
// and handed over before these return.
namespace a5_printer {

// On the desktop's default printer (CUPS). No default printer, or one that cannot take A5,
// is reported in the outcome; nothing is printed then.
PrintOutcome printOnDefaultPrinter(const QStringList& lines);

// On a printer already chosen, a real one or a PDF file.
PrintOutcome printLines(QPrinter& printer, const QStringList& lines);

}  // namespace a5_printer

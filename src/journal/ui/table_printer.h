#pragma once

#include "journal/journal_printout.h"

#include <QString>

#include <functional>

class QPrinter;

// The journal's table on paper, laid out and painted sheet by sheet with QPainter (no rich
// text document holding the whole table), so that it may run on a worker thread, report each
// sheet and stop between sheets.
namespace table_printer {

// A4 landscape with 12 mm margins; a printer that refuses it is said so in words.
QString prepare(QPrinter& printer);

// How many rows the printer's sheets hold as it is set now.
PageCapacity capacityOf(QPrinter& printer);

struct Outcome {
    int pages = 0;  // sheets sent
    bool cancelled = false;
    QString problem;  // in words; empty when every sheet went out

    bool done() const { return !cancelled && problem.isEmpty(); }
};

// Prints sheets [fromPage, toPage] (counted from 1; 0 and 0 for all). `goOn` is told each
// sheet done out of those asked for and stops the job when it returns false. A job that
// cannot be laid out or written is refused in words; a PDF not written whole is removed.
Outcome print(QPrinter& printer, const Printout& printout, int fromPage, int toPage,
              const std::function<bool(int done, int total)>& goOn = {});

}  // namespace table_printer

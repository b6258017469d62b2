#pragma once

#include "journal/journal_rows.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// The table for paper: the rows the filters chose, in the order shown, copied so that pages
// can be laid out on a worker thread while the window goes on.
struct Printout {
    QString heading;
    QString selection;  // what the filters chose, in words
    std::vector<JournalRow> rows;
    std::shared_ptr<const TextTable> texts;  // the rows' texts: the window may read files anew
    QStringList labels;
};

Printout makePrintout(const std::vector<JournalRow>& rows, std::shared_ptr<const TextTable> texts,
                      const std::vector<int>& order, const QStringList& labels,
                      const QString& selection);

// How many rows a sheet holds: the first sheet gives room to the heading.
struct PageCapacity {
    int firstPage = 0;
    int otherPages = 0;

    bool fitsARow() const { return firstPage > 0 && otherPages > 0; }
};

// Sheets for `rows` rows (at least one, for the heading); 0 when not a row fits a sheet.
int pageCount(int rows, PageCapacity capacity);

// The rows [first, end) printed on sheet `page`, counted from 1.
std::pair<int, int> rowsOfPage(int page, int rows, PageCapacity capacity);

// The share of the sheet's width each column takes, in the table's column order.
double columnShare(JournalColumn column);

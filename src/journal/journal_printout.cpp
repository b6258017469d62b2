/*
 * Copies the chosen rows into a printout that stands on its own, and does the page arithmetic:
 * pageCount and rowsOfPage work from the same PageCapacity, so the slices of sheets 1 to pageCount
 * cover the printout's rows without gap or overlap.
 */
#include "journal/journal_printout.h"

#include <algorithm>
#include <array>

Printout makePrintout(const std::vector<JournalRow>& rows, std::shared_ptr<const TextTable> texts,
                      const std::vector<int>& order, const QStringList& labels,
                      const QString& selection)
{
    Printout printout;
    printout.texts = std::move(texts);
    printout.heading = QStringLiteral("Тапотоп — журнал");
    printout.selection = selection;
    printout.labels = labels;
    printout.rows.reserve(order.size());
    for (int index : order) {
        printout.rows.push_back(rows[static_cast<std::size_t>(index)]);
    }
    return printout;
}

int pageCount(int rows, PageCapacity capacity)
{
    if (!capacity.fitsARow()) {
        return 0;
    }
    if (rows <= capacity.firstPage) {
        return 1;
    }
    const int rest = rows - capacity.firstPage;
    // Rounds up, so that a part-filled last sheet counts: 45 rows at 20 and then 22 a sheet leave
    // 25, and 1 + (25 + 21) / 22 is 3.
    return 1 + (rest + capacity.otherPages - 1) / capacity.otherPages;
}

std::pair<int, int> rowsOfPage(int page, int rows, PageCapacity capacity)
{
    // In 64 bits so that a large page number cannot overflow; clamping to `rows` makes a page past
    // the last an empty range.
    const qint64 first =
        page <= 1 ? 0 : capacity.firstPage + static_cast<qint64>(page - 2) * capacity.otherPages;
    const qint64 end = first + (page <= 1 ? capacity.firstPage : capacity.otherPages);
    return {static_cast<int>(std::min<qint64>(first, rows)),
            static_cast<int>(std::min<qint64>(end, rows))};
}

double columnShare(JournalColumn column)
{
    static const std::array<double, journalColumnCount> shares{0.16, 0.12, 0.14, 0.07, 0.06,
                                                               0.06, 0.06, 0.09, 0.13, 0.11};
    return shares[static_cast<std::size_t>(column)];
}

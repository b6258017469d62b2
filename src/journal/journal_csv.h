#pragma once

#include "journal/journal_rows.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// The rows in `order` as a spreadsheet file that Russian spreadsheet programs open as it is:
// UTF-8 with a byte-order mark, ";" between fields, a decimal comma, CR LF line ends, the
// table's column titles first. A text that a spreadsheet would take for a formula ("=…",
// "+…", "-…", "@…") gets a leading apostrophe, so a surname can never run as one.
QByteArray csvBytes(const std::vector<JournalRow>& rows, const std::vector<int>& order,
                    const QStringList& labels);

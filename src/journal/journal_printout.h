#pragma once

#include "journal/journal_rows.h"

#include <QString>
#include <QStringList>

#include <vector>

// The table for paper: a heading, a line that says what the filters chose, and the rows in
// `order`, as a rich-text document (HTML) for Qt's text layout.
QString printoutHtml(const std::vector<JournalRow>& rows, const std::vector<int>& order,
                     const QStringList& labels, const QString& selection);

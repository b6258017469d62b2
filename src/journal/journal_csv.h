#pragma once

#include "journal/journal_rows.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <vector>

// The journal as a spreadsheet file that LibreOffice and Excel read right with their import
// defaults (comma, semicolon and tab all taken as separators): UTF-8 with a byte-order mark,
// ";" between fields, CR LF line ends. Every field that holds a separator, a quote or a line
// end is quoted, numbers included ("1,33" minutes), so no field ever splits in two. The date
// (2024-03-04) and the time (09:05:30) are columns of their own, written as ISO 8601 so they
// are taken for a date and a time without any import option. A text that a spreadsheet would
// take for a formula ("=…", "+…", "-…", "@…") gets a leading apostrophe, so a surname can
// never run as one.
namespace journal_csv {

// What the file column names: a file, or the computer of a class folder.
enum class Sources { files, classFolder };

// The byte-order mark and the column titles, with the line end.
QByteArray header(Sources sources = Sources::files);

// One field, quoted when it must be. A text typed by a pupil or a teacher may look like a
// formula and is guarded; the journal's own titles and numbers never are.
enum class Kind { text, number };
void appendField(QByteArray& out, QString text, Kind kind);

// Writes rows of the table, each with its line end. A school's years repeat a few hundred
// surnames, accounts, computers and times a million times: each such field is made once.
class RowWriter {
public:
    explicit RowWriter(QStringList labels) : m_labels(std::move(labels)) {}

    void append(QByteArray& out, const JournalRow& row);

private:
    const QByteArray& textField(InternedText text);
    const QByteArray& fileField(std::uint16_t file);
    const QByteArray& minutesField(const JournalRow& row);

    QStringList m_labels;
    std::vector<QByteArray> m_fileFields;
    // By the text's number, the rows being of one table; empty: not made yet.
    std::vector<QByteArray> m_textFields;
    QHash<int, QByteArray> m_minutesFields;
};

}  // namespace journal_csv

// The rows in `order` as that file, header first.
QByteArray csvBytes(const std::vector<JournalRow>& rows, const std::vector<int>& order,
                    const QStringList& labels,
                    journal_csv::Sources sources = journal_csv::Sources::files);

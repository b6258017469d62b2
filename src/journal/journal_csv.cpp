/*
 * Builds the journal's spreadsheet text: a header line, then a line for each row, appended to a
 * byte array the caller holds. RowWriter keeps the finished bytes of fields that repeat, so that
 * escaping is done once for each distinct value. csvBytes renders a whole table at once, while
 * header and RowWriter can also be used apart to write piece by piece. The column order lives both
 * in the titles and in RowWriter::append, so the two must change together.
 */
#include "journal/journal_csv.h"

#include <algorithm>
#include <array>

namespace journal_csv {
namespace {

// The spreadsheet's columns: the table's, with its "when" split into a date and a time.
const std::array<const char*, journalColumnCount + 1> titles{
    "Ученик", "Дата",  "Время",    "Упражнение",       "Сделано",        "Ошибок",
    "Секунд", "Минут", "Скорость", "Компьютер / файл", "Учётная запись",
};
// Index in titles of the heading that depends on Sources; it must move along with that title.
constexpr std::size_t fileTitle = 9;

bool needsQuotes(const QString& text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
            case ';':
            case ',':
            case '\t':
            case '"':
            case '\n':
            case '\r':
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

void appendField(QByteArray& out, QString text, Kind kind)
{
    // A tab or CR first is how a formula hides from a spreadsheet that trims the field.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The guard comes before the quoting, so the apostrophe lands inside the quotes: =1;2 becomes
    // "'=1;2".
    if (kind == Kind::text && !text.isEmpty() && formulaStarts.contains(text.front())) {
        text.prepend(QLatin1Char('\''));
    }
    if (needsQuotes(text)) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out += '"';
        out += text.toUtf8();
        out += '"';
    } else {
        out += text.toUtf8();
    }
}

QByteArray header(Sources sources)
{
    QByteArray out = QByteArrayLiteral("\xEF\xBB\xBF");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i > 0) {
            out += ';';
        }
        const bool computers = i == fileTitle && sources == Sources::classFolder;
        appendField(out, computers ? QStringLiteral("Компьютер") : QString::fromUtf8(titles[i]),
                    Kind::number);
    }
    out += "\r\n";
    return out;
}

const QByteArray& RowWriter::textField(InternedText text)
{
    // Ids are handed out without gaps, so they index the vector directly. A later call may resize
    // it, so the returned reference is to be used at once.
    if (text.id() >= m_textFields.size()) {
        m_textFields.resize(text.id() + 1);
    }
    QByteArray& field = m_textFields[text.id()];
    // An empty field marks one not made yet; the empty text stays that way and costs nothing to
    // skip.
    if (field.isEmpty() && !text.isEmpty()) {
        appendField(field, text, Kind::text);
    }
    return field;
}

const QByteArray& RowWriter::fileField(std::uint16_t file)
{
    if (m_fileFields.empty()) {
        for (const QString& label : m_labels) {
            appendField(m_fileFields.emplace_back(), label, Kind::text);
        }
        m_fileFields.emplace_back();  // a file out of the list: an empty field
    }
    // With three labels there are four fields, so file 3 and file 7 both land on the last, empty
    // one.
    return m_fileFields[std::min<std::size_t>(file, m_fileFields.size() - 1)];
}

// Needs a row that has a record. The cache is keyed by seconds alone, so it holds only while the
// minutes cell depends on nothing else in the row.
const QByteArray& RowWriter::minutesField(const JournalRow& row)
{
    const int seconds = row.record->seconds;
    auto found = m_minutesFields.find(seconds);
    if (found == m_minutesFields.end()) {
        QByteArray field;
        appendField(field, cellText(row, JournalColumn::minutes, m_labels, CellStyle::bareNumbers),
                    Kind::number);
        found = m_minutesFields.insert(seconds, field);
    }
    return *found;
}

void RowWriter::append(QByteArray& out, const JournalRow& row)
{
    // Written a million times for a school's years: the numbers, the date and the time go
    // straight into the bytes, and the drills' titles are made once.
    static const std::array<QByteArray, drillCount> drillFields = [] {
        // Indexed by the drill's code, so that a record finds its title without a search.
        std::array<QByteArray, drillCount> fields;
        for (DrillCode drill : allDrills) {
            appendField(fields[static_cast<std::size_t>(drill)], drillTitle(drill), Kind::number);
        }
        return fields;
    }();
    // Right for 0 to 99 only: 7 gives 07.
    auto twoDigits = [&out](int value) {
        out += static_cast<char>('0' + value / 10);
        out += static_cast<char>('0' + value % 10);
    };
    auto number = [&out](int value) {
        out += ';';
        out += QByteArray::number(value);
    };
    out += textField(row.pupil);
    out += ';';
    int year = 0;
    int month = 0;
    int day = 0;
    row.date.getDate(&year, &month, &day);
    // The year is written without padding, so this path is kept to four-digit years. The rest go
    // through Qt, which gives an empty text for an invalid date.
    if (row.date.isValid() && year >= 1000 && year <= 9999) {
        out += QByteArray::number(year);
        out += '-';
        twoDigits(month);
        out += '-';
        twoDigits(day);
    } else {
        out += row.date.toString(Qt::ISODate).toLatin1();
    }
    out += ';';
    twoDigits(row.time.hour());
    out += ':';
    twoDigits(row.time.minute());
    out += ':';
    twoDigits(row.time.second());
    if (row.record) {
        const DrillRecord& record = *row.record;
        out += ';';
        out += drillFields[static_cast<std::size_t>(record.drill)];
        number(record.units);
        out += ';';
        // A missing error count leaves the field empty, which keeps it apart from a count of 0.
        if (record.errors) {
            out += QByteArray::number(*record.errors);
        }
        number(record.seconds);
        out += ';';
        out += minutesField(row);
        number(record.speed);
    } else {
        // Six separators open the six empty fields from drill to speed, so the file and account
        // still fall under their own titles.
        out += ";;;;;;";
    }
    out += ';';
    out += fileField(row.file);
    out += ';';
    out += textField(row.account);
    out += "\r\n";
}

}  // namespace journal_csv

QByteArray csvBytes(const std::vector<JournalRow>& rows, const std::vector<int>& order,
                    const QStringList& labels, journal_csv::Sources sources)
{
    QByteArray out = journal_csv::header(sources);
    journal_csv::RowWriter writer(labels);
    for (int index : order) {
        // Rows are picked by index, so order may leave some out or repeat them, but each number
        // must lie within rows.
        writer.append(out, rows[static_cast<std::size_t>(index)]);
    }
    return out;
}

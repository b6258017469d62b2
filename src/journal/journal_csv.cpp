#include "journal/journal_csv.h"

#include <array>

namespace journal_csv {
namespace {

// The spreadsheet's columns: the table's, with its "when" split into a date and a time.
const std::array<const char*, journalColumnCount + 1> titles{
    "Ученик", "Дата",  "Время",    "Упражнение",       "Сделано",        "Ошибок",
    "Секунд", "Минут", "Скорость", "Компьютер / файл", "Учётная запись",
};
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

void appendRow(QByteArray& out, const JournalRow& row, const QStringList& labels)
{
    auto cell = [&](JournalColumn column) {
        return cellText(row, column, labels, CellStyle::bareNumbers);
    };
    appendField(out, cell(JournalColumn::pupil), Kind::text);
    out += ';';
    out += row.date.toString(Qt::ISODate).toLatin1();
    out += ';';
    out += row.time.toString(QStringLiteral("HH:mm:ss")).toLatin1();
    for (JournalColumn column :
         {JournalColumn::drill, JournalColumn::units, JournalColumn::errors, JournalColumn::seconds,
          JournalColumn::minutes, JournalColumn::speed}) {
        out += ';';
        appendField(out, cell(column), Kind::number);  // the drill's title is ours, never a formula
    }
    for (JournalColumn column : {JournalColumn::file, JournalColumn::account}) {
        out += ';';
        appendField(out, cell(column), Kind::text);
    }
    out += "\r\n";
}

}  // namespace journal_csv

QByteArray csvBytes(const std::vector<JournalRow>& rows, const std::vector<int>& order,
                    const QStringList& labels, journal_csv::Sources sources)
{
    QByteArray out = journal_csv::header(sources);
    for (int index : order) {
        journal_csv::appendRow(out, rows[static_cast<std::size_t>(index)], labels);
    }
    return out;
}

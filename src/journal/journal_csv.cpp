#include "journal/journal_csv.h"

namespace {

bool isTextColumn(JournalColumn column)
{
    return column == JournalColumn::pupil || column == JournalColumn::file ||
           column == JournalColumn::account;
}

QString field(QString text, bool isText)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (isText && !text.isEmpty() && formulaStarts.contains(text.front())) {
        text.prepend(QLatin1Char('\''));
    }
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

}  // namespace

QByteArray csvBytes(const std::vector<JournalRow>& rows, const std::vector<int>& order,
                    const QStringList& labels)
{
    QString text;
    QStringList fields;
    for (int column = 0; column < journalColumnCount; ++column) {
        fields << field(columnTitle(static_cast<JournalColumn>(column)), false);
    }
    text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int index : order) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        fields.clear();
        for (int i = 0; i < journalColumnCount; ++i) {
            const auto column = static_cast<JournalColumn>(i);
            fields << field(cellText(row, column, labels, CellStyle::bareNumbers),
                            isTextColumn(column));
        }
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

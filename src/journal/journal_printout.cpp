#include "journal/journal_printout.h"

QString printoutHtml(const std::vector<JournalRow>& rows, const std::vector<int>& order,
                     const QStringList& labels, const QString& selection)
{
    QString html =
        QStringLiteral(
            "<html><body><h2>Тапотоп — журнал</h2><p>%1</p>"
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>")
            .arg(selection.toHtmlEscaped());
    for (int column = 0; column < journalColumnCount; ++column) {
        html += QStringLiteral("<th>%1</th>")
                    .arg(columnTitle(static_cast<JournalColumn>(column)).toHtmlEscaped());
    }
    html += QStringLiteral("</tr></thead><tbody>");
    for (int index : order) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < journalColumnCount; ++column) {
            const auto which = static_cast<JournalColumn>(column);
            const bool number = which >= JournalColumn::units && which <= JournalColumn::speed;
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(number ? QStringLiteral(" align=\"right\"") : QString(),
                             cellText(rows[static_cast<std::size_t>(index)], which, labels,
                                      CellStyle::withUnits)
                                 .toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table></body></html>");
    return html;
}

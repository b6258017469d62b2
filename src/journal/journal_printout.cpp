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
            html +=
                QStringLiteral("<td>%1</td>")
                    .arg(cellText(rows[static_cast<std::size_t>(index)],
                                  static_cast<JournalColumn>(column), labels, CellStyle::withUnits)
                             .toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table></body></html>");
    return html;
}

/*
 * Turns a finished run into text: the entry for the results file, the lines of the printout and
 * the greeting on the screen. The file and the printout share drillLine and appendDrillLines, and
 * differ in their opening lines and in the spacing that drillIdentity gives for each. fileEntry
 * alone goes on to bytes, in code page 1251. Nothing is kept between calls, and the time comes
 * from the caller.
 */
#include "results/results_text.h"

#include "input/cp1251.h"

namespace results_text {
namespace {

const QString headingLine = QStringLiteral("     Результаты работы на клавиатурном тренажёре");
const QString printIndent = QStringLiteral("     ");

// <lead><code>: <unit> done [ош errors] вр seconds сек, скор speed <unit> / мин<tail>; the
// numbers between the words are the same in the file and on the printout.
QString drillLine(DrillCode code, const Итог& итог, const LineSpacing& spacing)
{
    const QString unit = unitOf(code);
    QString line = QString::fromUtf8(spacing.lead) + drillName(code) + QStringLiteral(": ") + unit +
                   numberField(итог.зн);
    if (hasErrorCount(code)) {
        line += QStringLiteral("ош") + numberField(итог.ош);
    }
    // numberField brings a space or a minus before the number and a space after it, so the words
    // are joined without spaces of their own: 60 gives "вр 60 сек, скор".
    line += QStringLiteral("вр") + numberField(итог.вр) + QStringLiteral("сек, скор") +
            numberField(итог.скор) + unit + QStringLiteral(" / мин") +
            QString::fromUtf8(spacing.tail);
    return line;
}

// The drills that counted something, in the order every list of results uses.
template <class MakeLine>
void appendDrillLines(QStringList& lines, const Сеанс& сеанс, MakeLine makeLine)
{
    for (DrillCode code : allDrills) {
        // A run in which no drill counted anything still gets its opening lines.
        if (сеанс[code].зн > 0) {
            lines << makeLine(code, сеанс[code]);
        }
    }
}

}  // namespace

QString dateTimeText(const QDateTime& when)
{
    QString date = when.date().toString(QStringLiteral("dd.MM.yyyy"));
    // Midnight to the second: the milliseconds are not part of the written time.
    const QTime time = when.time();
    // 00:00:00.500 therefore gives the date alone, while one second past midnight gives "0:00:01"
    // after it.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) {
        return date;
    }
    return date + QLatin1Char(' ') + when.time().toString(QStringLiteral("H:mm:ss"));
}

// Each control character or line separator becomes one space, so the length stays the same. A line
// break left in the surname would split the entry's heading line in two.
QString printableSurname(const QString& фамилия)
{
    QString result = фамилия;
    for (QChar& ch : result) {
        const QChar::Category category = ch.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            ch = QLatin1Char(' ');
        }
    }
    return result;
}

QString numberField(int value)
{
    const QString sign = value < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int. 5 gives " 5 " and -5 gives "-5 ".
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    return sign + QString::number(magnitude) + QLatin1Char(' ');
}

QString fileDrillLine(DrillCode code, const Итог& итог)
{
    return drillLine(code, итог, drillIdentity(code).fileLine);
}

QString printedDrillLine(DrillCode code, const Итог& итог)
{
    return drillLine(code, итог, drillIdentity(code).printedLine);
}

QStringList fileEntryLines(const Сеанс& сеанс, const QDateTime& when)
{
    // The empty first line sets the entry apart from the one before it in the file.
    QStringList lines{QString(), dateTimeText(when) + printableSurname(сеанс.фамилия)};
    appendDrillLines(lines, сеанс, fileDrillLine);
    return lines;
}

QByteArray fileEntry(const Сеанс& сеанс, const QDateTime& when)
{
    QByteArray entry;
    for (const QString& line : fileEntryLines(сеанс, when)) {
        for (QChar ch : line) {
            const int code = cp1251::fromUnicode(ch);
            // A character with no code in the page becomes a question mark, so one odd letter does
            // not cost the pupil the entry.
            entry.append(code < 0 ? '?' : static_cast<char>(static_cast<unsigned char>(code)));
        }
        // The last line gets its ending too, so whatever is appended next starts on a line of its
        // own.
        entry.append("\r\n");
    }
    return entry;
}

QStringList printoutLines(const Сеанс& сеанс, const QDateTime& when)
{
    QStringList lines{headingLine,
                      printIndent + dateTimeText(when) + printableSurname(сеанс.фамилия)};
    appendDrillLines(lines, сеанс, printedDrillLine);
    return lines;
}

QString greetingEnding(const QString& фамилия)
{
    // Chooses between "Уважаемая" and "Уважаемый" by the last letter alone; an empty surname gets
    // the second.
    if (фамилия.endsWith(QStringLiteral("а")) || фамилия.endsWith(QStringLiteral("я"))) {
        return QStringLiteral("ая");
    }
    return QStringLiteral("ый");
}

QString greeting(const QString& фамилия)
{
    return QStringLiteral("Уважаем") + greetingEnding(фамилия) + QStringLiteral("  ") + фамилия +
           QLatin1Char('!');
}

}  // namespace results_text

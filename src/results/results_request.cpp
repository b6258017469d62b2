/*
 * Holds both directions of a text exchange: composing and parsing the request, then composing and
 * parsing the reply. The request parser checks size, final LF, first line, line count, surname and
 * numbers in that order, so a later step can index what an earlier one has shown to exist. A
 * refusal comes back as text beside an empty result. In the reply, one fixed line means success
 * and any other complete line is a failure message.
 */
#include "results/results_request.h"

#include "results/results_text.h"

#include <QList>

#include <limits>

namespace results_request {
namespace {

const QByteArray firstLine = "tapotop-results 1";
// The first line and the surname, then a line for each drill.
constexpr int linesPerRequest = 2 + drillCount;

Parsed refused(const QString& why)
{
    return {std::nullopt, QStringLiteral("Запись отклонена: %1.").arg(why)};
}

// A tally as the trainer counts it: a 16-bit signed number in plain decimal digits.
std::optional<int> tally(const QByteArray& field)
{
    const qsizetype digitsFrom = field.startsWith('-') ? 1 : 0;
    // One to five digits may follow the sign, so the value is at most 99999, which fits an int,
    // and the range check below sees the real number. "-32768" passes; "32768", "+5" and an empty
    // field do not.
    if (field.size() <= digitsFrom || field.size() > digitsFrom + 5) {
        return std::nullopt;
    }
    for (qsizetype i = digitsFrom; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') {
            return std::nullopt;
        }
    }
    const int value = field.toInt();
    if (value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return value;
}

bool printable(const QString& surname)
{
    for (const QChar ch : surname) {
        const QChar::Category category = ch.category();
        // Format characters, such as those that switch the writing direction, are invisible yet
        // change how a line is shown. Surrogates are refused one by one, which rules out
        // characters beyond the 16-bit range.
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph || category == QChar::Other_Format ||
            category == QChar::Other_NotAssigned || ch.isSurrogate()) {
            return false;
        }
    }
    return true;
}

}  // namespace

QByteArray compose(const Сеанс& сеанс)
{
    QByteArray text =
        firstLine + '\n' + results_text::printableSurname(сеанс.фамилия).toUtf8() + '\n';
    for (DrillCode code : allDrills) {
        const Итог& итог = сеанс[code];
        text += QByteArray::number(итог.зн) + ' ' + QByteArray::number(итог.ош) + ' ' +
                QByteArray::number(итог.вр) + ' ' + QByteArray::number(итог.скор) + '\n';
    }
    return text;
}

Parsed parse(const QByteArray& request)
{
    if (request.size() > maxRequestBytes) {
        return refused(QStringLiteral("запрос длиннее %1 байт").arg(maxRequestBytes));
    }
    if (!request.endsWith('\n')) {
        return refused(QStringLiteral("запрос оборван"));
    }
    // The final LF is dropped first; otherwise the split would give an extra empty line and the
    // count below would be wrong.
    const QList<QByteArray> lines = request.chopped(1).split('\n');
    if (lines.first() != firstLine) {
        return refused(QStringLiteral("это не запрос тренажёра"));
    }
    // Has to come before lines[1] and the drill lines are read, since the index is not checked
    // again.
    if (lines.size() != linesPerRequest) {
        return refused(QStringLiteral("в запросе %1 строк вместо %2: одна запись — это фамилия "
                                      "и итоги упражнений")
                           .arg(lines.size())
                           .arg(linesPerRequest));
    }
    const QString surname = QString::fromUtf8(lines[1]);
    // fromUtf8 puts a replacement character where bytes are invalid, so encoding the text again
    // gives different bytes: a lone FF comes back as EF BF BD.
    if (surname.toUtf8() != lines[1]) {
        return refused(QStringLiteral("фамилия не в кодировке UTF-8"));
    }
    if (surname.size() > maxSurnameLength) {
        return refused(QStringLiteral("фамилия длиннее %1 знаков").arg(maxSurnameLength));
    }
    if (!printable(surname)) {
        return refused(QStringLiteral("в фамилии есть управляющие знаки"));
    }
    Сеанс сеанс;
    сеанс.фамилия = surname;
    for (DrillCode code : allDrills) {
        // The line is found by the drill's numeric value, while compose writes lines in the order
        // of allDrills. The two have to agree, with values running from 0 in that order.
        const QList<QByteArray> fields = lines[2 + static_cast<int>(code)].split(' ');
        std::array<int, 4> values{};
        bool ok = fields.size() == static_cast<qsizetype>(values.size());
        // Testing `ok` first keeps the loop from indexing fields when their number is wrong, and
        // stops it at the first bad value.
        for (std::size_t i = 0; ok && i < values.size(); ++i) {
            const std::optional<int> value = tally(fields[static_cast<qsizetype>(i)]);
            ok = value.has_value();
            values[i] = value.value_or(0);
        }
        if (!ok) {
            return refused(QStringLiteral("итоги упражнения %1 — не четыре числа от -32768 до "
                                          "32767")
                               .arg(drillName(code)));
        }
        Итог& итог = сеанс[code];
        // The order of the four fields is the one compose writes; change both together.
        итог.зн = values[0];
        итог.ош = values[1];
        итог.вр = values[2];
        итог.скор = values[3];
    }
    return {сеанс, {}};
}

}  // namespace results_request

namespace results_reply {
namespace {
const QByteArray writtenLine = "записано\n";
}

QByteArray compose(const AppendOutcome& outcome)
{
    if (outcome.written) {
        return writtenLine;
    }
    QString message = outcome.message;
    // An LF inside the message would break the rule of one line per reply.
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return message.toUtf8() + '\n';
}

AppendOutcome parse(const QByteArray& reply, const QString& resultsPath)
{
    // The comparison includes the LF, so a success line that was cut short is not taken for
    // success.
    if (reply == writtenLine) {
        return {true, {}};
    }
    if (reply.isEmpty() || !reply.endsWith('\n')) {
        return {false, QStringLiteral("Результаты не записаны в файл «%1»: служба записи "
                                      "прервала ответ.")
                           .arg(resultsPath)};
    }
    return {false, QString::fromUtf8(reply.chopped(1))};
}

}  // namespace results_reply

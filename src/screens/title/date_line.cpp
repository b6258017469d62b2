#include "screens/title/date_line.h"

#include <array>

QString dateLine(const QDate& date)
{
    if (!date.isValid()) {
        return {};
    }
    // Each month word carries its own spaces, so the line reads "9 ноября 2009".
    static const std::array<const char*, 12> monthWords{
        " января ", " февраля ", " марта ",    " апреля ",  " мая ",    " июня ",
        " июля ",   " августа ", " сентября ", " октября ", " ноября ", " декабря "};
    // Counted from Sunday; QDate counts Monday as 1 and Sunday as 7.
    static const std::array<const char*, 7> weekdayWords{
        "воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};

    const QString month = QString::fromUtf8(monthWords[static_cast<std::size_t>(date.month() - 1)]);
    const QString weekday =
        QString::fromUtf8(weekdayWords[static_cast<std::size_t>(date.dayOfWeek() % 7)]);
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral(" Сегодня ") + QString::number(date.day()) + month + year +
           QStringLiteral(" года, ") + weekday;
}

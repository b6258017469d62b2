#pragma once

#include <QDate>
#include <QString>

// Today's date in words, as the title screen shows it:
// " Сегодня 14 декабря 2009 года, понедельник". Empty for an invalid date.
QString dateLine(const QDate& date);

/*
 * Builds the tab-separated UTF-8 line that records who appended an entry: its offset and length,
 * the local time, the account and the surname found in it. companionLine() assembles the fields;
 * surnameInEntry() takes what follows the date on the entry's first filled line.
 */
#include "results/audit_line.h"

#include "input/cp1251.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

bool digitsAt(const QByteArray& line, qsizetype at, int count)
{
    if (at + count > line.size()) {
        return false;
    }
    for (qsizetype i = at; i < at + count; ++i) {
        if (line[i] < '0' || line[i] > '9') {
            return false;
        }
    }
    return true;
}

// The length of "dd.MM.yyyy" or "dd.MM.yyyy H:mm:ss" at the start of a date line; 0 if none.
qsizetype dateTimeLength(const QByteArray& line)
{
    constexpr qsizetype dateLength = 10;
    // mid() past the end gives an empty array, which matches no separator, so a short line is
    // turned down without reading beyond it.
    if (!digitsAt(line, 0, 2) || line.mid(2, 1) != "." || !digitsAt(line, 3, 2) ||
        line.mid(5, 1) != "." || !digitsAt(line, 6, 4)) {
        return 0;
    }
    // In "01.02.2024 9:05:07" one hour digit puts the minutes at 13 and the length at 18. For hour
    // 12 that try finds "2" where the colon belongs, and the second gives 19.
    for (const int hourDigits : {1, 2}) {
        const qsizetype minutes = dateLength + 1 + hourDigits + 1;
        if (line.mid(dateLength, 1) == " " && digitsAt(line, dateLength + 1, hourDigits) &&
            line.mid(minutes - 1, 1) == ":" && digitsAt(line, minutes, 2) &&
            line.mid(minutes + 2, 1) == ":" && digitsAt(line, minutes + 3, 2)) {
            return minutes + 5;
        }
    }
    return dateLength;
}

// A field may hold anything but the characters that would split it or its line.
QString oneField(QString text)
{
    for (QChar& ch : text) {
        // Tabs and line breaks are control characters, so a login or surname cannot add a field or
        // a line.
        if (ch.category() == QChar::Other_Control) {
            ch = QLatin1Char('?');
        }
    }
    return text;
}

}  // namespace

QString companionPath(const QString& resultsPath)
{
    return resultsPath + QStringLiteral(".кто");
}

QString surnameInEntry(const QByteArray& entry)
{
    // An entry starts with an empty line; the date line follows.
    const qsizetype start = entry.startsWith("\r\n") ? 2 : 0;
    const qsizetype end = entry.indexOf("\r\n", start);
    const QByteArray line = entry.mid(start, end < 0 ? -1 : end - start);
    return cp1251::decode(line.mid(dateTimeLength(line)));
}

QString localTimeText(const std::tm& local)
{
    // The sign is printed apart from the size: -12600 seconds become 210 minutes and "-03:30", and
    // an offset of minus half an hour keeps its minus.
    const long offsetMinutes = std::labs(local.tm_gmtoff) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, local.tm_gmtoff < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return QString::fromLatin1(text);
}

QByteArray companionLine(qint64 offset, qint64 length, const std::tm& local,
                         const EntryAuthor& author, const QByteArray& entry)
{
    // An account without a login name is shown by its number, so the field is not left empty.
    const QString login = author.login.isEmpty() ? QString::number(author.uid) : author.login;
    const QStringList fields{QString::number(offset), QString::number(length),
                             localTimeText(local),    QString::number(author.uid),
                             oneField(login),         oneField(surnameInEntry(entry))};
    return fields.join(QLatin1Char('\t')).toUtf8() + '\n';
}

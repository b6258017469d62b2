#pragma once

#include "core/session.h"
#include "results/results_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sys/types.h>

// The entry a test writer appends: every drill counted, the writer and its entry number in
// the surname, so a reader can tell each entry from all others.
inline QString sampleSurname(int writer, int number)
{
    return QStringLiteral("Писатель%1-%2").arg(writer).arg(number);
}

// The account of a test writer.
inline uid_t sampleUid(int writer)
{
    return static_cast<uid_t>(100000 + writer);
}

inline QDateTime sampleTime()
{
    return QDateTime(QDate(2009, 12, 14), QTime(9, 5, 30));
}

inline QByteArray sampleEntry(int writer, int number)
{
    Сеанс сеанс;
    сеанс.фамилия = sampleSurname(writer, number);
    int value = number + 1;
    for (DrillCode code : allDrills) {
        Итог& итог = сеанс[code];
        итог.зн = value++;
        итог.ош = value++;
        итог.вр = value++;
        итог.скор = value++;
    }
    return results_text::fileEntry(сеанс, sampleTime());
}

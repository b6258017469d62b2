#include "drills/drill_results.h"

#include "core/session.h"
#include "drills/drill_spec.h"

#include <cmath>
#include <cstdlib>

QString minutesText(int seconds, const QString& decimalSeparator)
{
    // seconds × 100 / 60 never ends in exactly one half, so plain rounding is exact here.
    const long hundredths = std::lround(seconds * 100.0 / 60.0);
    const long whole = std::labs(hundredths) / 100;
    const long fraction = std::labs(hundredths) % 100;
    QString text = (hundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) {
            digits.chop(1);
        }
        text += decimalSeparator + digits;
    }
    return text;
}

int speedPerMinute(int units, int seconds)
{
    if (seconds <= 0) {
        return 0;
    }
    return static_cast<int>(std::floor(units / (seconds / 60.0)));
}

namespace {

QString n(int value)
{
    return QString::number(value);
}

QString withErrors(const char* start, const Итог& итог, const QString& time)
{
    return QString::fromUtf8(start) + n(итог.зн) + QStringLiteral(", к-во ошибок ") + n(итог.ош) +
           QStringLiteral(", время ") + time + QStringLiteral(", скорость ") + n(итог.скор) +
           QStringLiteral(" зн/мин");
}

QString withoutErrors(const char* start, const Итог& итог, const QString& time,
                      const char* speedUnit)
{
    return QString::fromUtf8(start) + n(итог.зн) + QStringLiteral(", время ") + time +
           QStringLiteral(", скорость ") + n(итог.скор) + QString::fromUtf8(speedUnit);
}

}  // namespace

QString resultLine(DrillCode drill, const Итог& итог, RunEnd end, const QString& decimalSeparator)
{
    const bool atLimit = end == RunEnd::ByTimeLimit;
    const QString minutes = minutesText(итог.вр, decimalSeparator) + QStringLiteral(" мин");
    const QString seconds = n(итог.вр) + QStringLiteral(" сек");
    switch (drill) {
        case DrillCode::Ру1:
            return withErrors(
                atLimit ? "Язык рус., уровень 1, к-во знаков " : "Русский, 1 уровень, к-во знаков ",
                итог, minutes);
        case DrillCode::Ру2:
            return withErrors(
                atLimit ? "Язык рус., уровень 2, к-во знаков " : "Русский, 2 уровень, к-во знаков ",
                итог, minutes);
        case DrillCode::Ру3:
            return withoutErrors("Русский, 3 уровень, к-во слов ", итог, minutes, " сл/мин");
        case DrillCode::Ру4:
            // Both ends report the phrases actually completed.
            return withoutErrors("Русский, 4 уровень, к-во фраз ", итог, minutes, " фр/мин");
        case DrillCode::Ан1:
            return withErrors("English, 1 уровень, к-во знаков ", итог, minutes);
        case DrillCode::Ан2:
            return withErrors("English, 2 уровень, к-во знаков ", итог,
                              atLimit ? seconds : minutes);
        case DrillCode::Ан3:
            return withoutErrors("English, 3 уровень, к-во слов ", итог,
                                 atLimit ? seconds : minutes, " сл/мин");
    }
    return {};
}

std::optional<Verdict> verdictFor(DrillCode drill, const Итог& итог, RunEnd end)
{
    if (итог.вр <= 20) {
        return std::nullopt;
    }
    const Thresholds& thresholds = drillSpec(drill).thresholds;
    const int threshold = end == RunEnd::ByTimeLimit ? thresholds.atLimit : thresholds.onResult;
    return итог.скор > threshold ? Verdict::Good : Verdict::Poor;
}

bool timeLimitReached(LimitTest test, int seconds, int minutes)
{
    if (test == LimitTest::AtLeast) {
        return seconds / 60.0 >= minutes;
    }
    return seconds == 60 * minutes;
}

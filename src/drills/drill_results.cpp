/*
 * Turns a run's totals into the text and the verdict shown after it. resultLine picks its opening
 * words and the form of the time from the drill's identity and the way the run ended, with
 * minutesText writing the minutes. verdictFor compares the speed already stored in the totals with
 * the drill's threshold and does not work it out again.
 */
#include "drills/drill_results.h"

#include "core/session.h"
#include "drills/drill_spec.h"

#include <cmath>
#include <cstdlib>

QString minutesText(int seconds, const QString& decimalSeparator)
{
    // seconds × 100 / 60 never ends in exactly one half, so plain rounding is exact here.
    const long hundredths = std::lround(seconds * 100.0 / 60.0);
    // The absolute value keeps the sign when the whole part is 0: -30 seconds make -50 hundredths
    // and the text "-0,5".
    const long whole = std::labs(hundredths) / 100;
    const long fraction = std::labs(hundredths) % 100;
    QString text = (hundredths < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (fraction != 0) {
        // Padding to two digits keeps small fractions right: 5 seconds make 8 hundredths, written
        // "08", so the text is "0,08" and not "0,8".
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

}  // namespace

QString resultLine(DrillCode drill, const Итог& итог, RunEnd end, const QString& decimalSeparator)
{
    const DrillIdentity& identity = drillIdentity(drill);
    const bool atLimit = end == RunEnd::ByTimeLimit;
    const QString time = atLimit && identity.resultsLine.secondsAtLimit
                             ? n(итог.вр) + QStringLiteral(" сек")
                             : minutesText(итог.вр, decimalSeparator) + QStringLiteral(" мин");
    QString line =
        QString::fromUtf8(atLimit ? identity.resultsLine.atLimit : identity.resultsLine.onResult) +
        n(итог.зн);
    if (identity.countsErrors) {
        line += QStringLiteral(", к-во ошибок ") + n(итог.ош);
    }
    return line + QStringLiteral(", время ") + time + QStringLiteral(", скорость ") + n(итог.скор) +
           QLatin1Char(' ') + unitOf(drill) + QStringLiteral("/мин");
}

std::optional<Verdict> verdictFor(DrillCode drill, const Итог& итог, RunEnd end)
{
    if (итог.вр <= 20) {
        return std::nullopt;
    }
    const Thresholds& thresholds = drillSpec(drill).thresholds;
    const int threshold = end == RunEnd::ByTimeLimit ? thresholds.atLimit : thresholds.onResult;
    // A speed equal to the threshold is still Poor.
    return итог.скор > threshold ? Verdict::Good : Verdict::Poor;
}

bool timeLimitReached(LimitTest test, int seconds, int minutes)
{
    if (test == LimitTest::AtLeast) {
        return seconds / 60.0 >= minutes;
    }
    // Holds for a single second only: with 2 minutes, 120 matches and 121 does not, so a caller
    // has to test on every second.
    return seconds == 60 * minutes;
}

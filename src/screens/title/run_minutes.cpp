/*
 * Reads a minutes field and derives a drill's next time limit from it.
 */
#include "screens/title/run_minutes.h"

#include "core/session.h"

std::optional<int> typedMinutes(const QString& field)
{
    constexpr int ceiling = 1'000'000;  // far above any limit, far below int overflow
    int value = 0;
    int digits = 0;
    for (const QChar ch : field) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            break;
        }
        // Capping at each digit keeps value * 10 within int, however many digits follow.
        value = std::min(ceiling, value * 10 + (ch.unicode() - u'0'));
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> runLimitMinutes(int typed, const Итог& итог)
{
    if (typed < 0 || typed > longestRunMinutes) {
        return std::nullopt;
    }
    // Whole minutes only: with пуск above 0, 150 seconds in вр count as 2, so typing 5 gives 7.
    const int used = итог.пуск > 0 ? итог.вр / 60 : 0;
    const int limit = used + typed;
    if (limit > longestRunMinutes) {
        return std::nullopt;
    }
    return limit;
}

#pragma once

#include "core/drill_code.h"
#include "core/results_record.h"

#include <QString>

#include <optional>

struct Итог;
enum class LimitTest;

// How a run ended: by the pupil's "Результат" or by the clock at the work time.
enum class RunEnd { ByResultButton, ByTimeLimit };

// Seconds as minutes for the results line: rounded to hundredths, shortest form, with the
// given decimal separator ("0", "0,5", "1,33", "2"; "0.5" with a dot).
QString minutesText(int seconds, const QString& decimalSeparator = QStringLiteral(","));

// Units per minute: the floor of units ÷ (seconds ÷ 60); 0 before the first second.
int speedPerMinute(int units, int seconds);

// The drill's line on the results screen; minutes are written with the decimal separator of
// the pupil's regional settings (a comma in Russian ones).
QString resultLine(DrillCode drill, const Итог& итог, RunEnd end, const QString& decimalSeparator);

// The verdict, or none while the drill has counted 20 seconds or less over all its runs.
std::optional<Verdict> verdictFor(DrillCode drill, const Итог& итог, RunEnd end);

// Whether the clock has reached the work time of `minutes`.
bool timeLimitReached(LimitTest test, int seconds, int minutes);

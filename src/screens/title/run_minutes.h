#pragma once

#include <QString>

#include <optional>

struct Итог;

// The drill clock counts the limit in seconds as a 16-bit number, so a run can last at most
// 546 minutes (32760 seconds).
inline constexpr int longestRunMinutes = 546;

// The number the pupil typed in the minutes field: its leading digits, or nothing when the
// field does not start with a digit. Very long numbers stop growing above any usable limit.
std::optional<int> typedMinutes(const QString& field);

// The time limit of the next run of a drill. The first run lasts the typed minutes; after a run
// ended at its limit, the typed minutes are added to the whole minutes already used. Nothing
// when the limit would pass the longest run the clock can count.
std::optional<int> runLimitMinutes(int typed, const Итог& итог);

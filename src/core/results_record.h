#pragma once

#include "core/drill_code.h"

#include <QString>

#include <array>
#include <optional>

enum class Verdict { Good, Poor };

// What the results screen shows, kept beside the run counts: the drill screens write a drill's
// line and the verdict when a run ends, the title screen the surname lock; the results screen
// draws itself from it whenever it is shown.
struct ResultsRecord {
    std::array<QString, drillCount> lines;  // by drill; empty until a run of the drill ended
    std::optional<Verdict> verdict;         // of the run that ended last, until "В начало"
    // The registered surname was changed after a return: only leaving is left to the pupil.
    bool surnameLocked = false;

    QString& line(DrillCode code) { return lines[static_cast<std::size_t>(code)]; }
    const QString& line(DrillCode code) const { return lines[static_cast<std::size_t>(code)]; }
};

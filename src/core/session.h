#pragma once

#include "core/drill_code.h"
#include "core/results_record.h"
#include "core/tally16.h"

#include <QString>

#include <array>

// One drill's tally. Every field is a 16-bit count that accumulates over all runs of the drill.
struct Итог {
    Tally16 зн;    // units done right: characters, words or phrases
    Tally16 ош;    // wrong keystrokes and key-guard penalties (levels 1 and 2)
    Tally16 вр;    // seconds counted over all runs
    Tally16 скор;  // units per minute, recomputed by the drill clock
    Tally16 мин;   // time limit of the current run, in minutes
    Tally16 пуск;  // runs that ended at the time limit
};

// The run record: who is working and what every drill has counted so far. One instance lives
// from start to end of the program; nothing in it is saved or restored.
struct Сеанс {
    QString фамилия;
    std::array<Итог, drillCount> итоги{};
    Tally16 возврат;           // returns from the results screen; above 0 the surname is locked
    Tally16 знак;              // character handed to and back from the layout mapping
    Tally16 клавиша;           // key code of the latest key-down in a typing control
    QString цель_стр;          // the key caption the Russian key-picture drill wants next
    ResultsRecord результаты;  // what the results screen shows

    Итог& operator[](DrillCode code) { return итоги[static_cast<std::size_t>(code)]; }
    const Итог& operator[](DrillCode code) const { return итоги[static_cast<std::size_t>(code)]; }
};

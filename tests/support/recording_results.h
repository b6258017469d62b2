#pragma once

#include "core/screen.h"
#include "core/session.h"

#include <QString>

#include <map>
#include <vector>

// Stands in for the results screen: each time it is shown it keeps what the results record
// holds — the drill lines, the verdict, the surname lock — as the real screen would draw it.
class RecordingResults : public Screen {
public:
    explicit RecordingResults(ScreenHost& stack) : Screen(stack, ScreenId::Рез) {}
    void activate() override
    {
        const ResultsRecord& record = сеанс().результаты;
        for (DrillCode code : allDrills) {
            if (!record.line(code).isEmpty()) {
                lines[code] = record.line(code);
            }
        }
        if (record.verdict) {
            verdicts.push_back(*record.verdict);
        }
        if (record.surnameLocked) {
            ++surnameLocks;
        }
    }

    std::map<DrillCode, QString> lines;
    std::vector<Verdict> verdicts;  // one a showing with a verdict
    int surnameLocks = 0;           // showings with the surname locked
};

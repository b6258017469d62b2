#pragma once

#include "app/screen.h"
#include "app/screen_roles.h"

#include <QString>

#include <map>
#include <vector>

// Stands in for the results screen: it keeps the lines, verdicts and surname locks that the
// drill screens and the title screen give it.
class RecordingResults : public Screen, public ResultsBoard {
public:
    explicit RecordingResults(ScreenStack& stack) : Screen(stack, ScreenId::Рез) {}
    void setResultLine(DrillCode code, const QString& line) override { lines[code] = line; }
    void showVerdict(Verdict verdict) override { verdicts.push_back(verdict); }
    void showSurnameLock() override { ++surnameLocks; }

    std::map<DrillCode, QString> lines;
    std::vector<Verdict> verdicts;
    int surnameLocks = 0;
};

#include "core/drill_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<DrillIdentity>;

Rows fullTable()
{
    return {drillTable.begin(), drillTable.end()};
}

struct BrokenTable {
    const char* name;
    std::function<Rows()> make;
};

std::ostream& operator<<(std::ostream& out, const BrokenTable& c)
{
    return out << c.name;
}

// Tables a maintainer could leave behind when adding or moving a drill: each must be refused,
// so the program's own table cannot be one of them and still compile.
const BrokenTable brokenTables[] = {
    {"OneRowShort",
     [] {
         Rows rows = fullTable();
         rows.pop_back();
         return rows;
     }},
    {"MiddleRowMissing",
     [] {
         Rows rows = fullTable();
         rows.erase(rows.begin() + 2);
         return rows;
     }},
    {"TwoRowsSwapped",
     [] {
         Rows rows = fullTable();
         std::swap(rows[2], rows[3]);
         return rows;
     }},
    {"OneRowTooMany",
     [] {
         Rows rows = fullTable();
         rows.push_back(rows.back());
         return rows;
     }},
    {"Empty", [] { return Rows{}; }},
};

class DrillTableCheck : public testing::TestWithParam<BrokenTable> {};

TEST_P(DrillTableCheck, RefusesTheTable)
{
    const Rows rows = GetParam().make();
    EXPECT_FALSE(isCompleteDrillTable(rows));
}

INSTANTIATE_TEST_SUITE_P(Broken, DrillTableCheck, testing::ValuesIn(brokenTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrillTable, TheProgramsTableIsComplete)
{
    EXPECT_TRUE(isCompleteDrillTable(drillTable));
    static_assert(drillCount == 7);
}

// Two drills on one screen, behind one title button or under one name would mix their tallies.
TEST(DrillTable, EveryDrillHasItsOwnScreenButtonAndName)
{
    std::set<ScreenId> screens;
    std::set<std::string> buttons;
    std::set<std::string> names;
    std::set<TypingScreen> rules;
    for (const DrillIdentity& row : drillTable) {
        EXPECT_TRUE(screens.insert(row.screen).second) << row.name;
        EXPECT_TRUE(buttons.insert(row.titleButton).second) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(rules.insert(row.keystrokes).second) << row.name;
    }
}

}  // namespace

#pragma once

#include "core/screen_id.h"
#include "input/keystroke_rules.h"

#include <QString>

#include <array>
#include <cstddef>
#include <span>

// The seven drills, in the order in which every list of results shows them. Each has one row
// of drillTable below, in this order. A new code goes last and becomes lastDrillCode; a table
// without its row, or with rows out of order, then fails to compile.
enum class DrillCode { Ру1, Ру2, Ру3, Ру4, Ан1, Ан2, Ан3 };
inline constexpr DrillCode lastDrillCode = DrillCode::Ан3;  // keep it the enum's last code

enum class DrillLanguage { Russian, English };

// The words around the numbers of a drill's line on the results screen: its opening after a run
// ended by "Результат" and after one ended by the clock, and whether the clock's line gives the
// time in seconds instead of minutes.
struct ResultsScreenLine {
    const char* onResult;
    const char* atLimit;
    bool secondsAtLimit = false;
};

// The spaces around a drill's line in the results file or on the printout:
// <lead><code>: <unit> … <unit> / мин<tail>.
struct LineSpacing {
    const char* lead;
    const char* tail;
};

// Who a drill is: everything that names it or tells it apart outside its own screen.
struct DrillIdentity {
    DrillCode code;
    const char* name;  // "Ру1": the line in the file, the object name of its results label
    ScreenId screen;
    int level;
    DrillLanguage language;
    TypingScreen keystrokes;  // the keystroke rule of its screen
    const char* unit;         // what it counts, as the file names it: "зн", "сл", "фр"
    bool countsErrors;
    const char* titleButton;  // the object name of its button on the title screen
    ResultsScreenLine resultsLine;
    LineSpacing fileLine;
    LineSpacing printedLine;
    const char* journalTitle;
};

// clang-format off
inline constexpr auto drillTable = std::to_array<DrillIdentity>({
    {DrillCode::Ру1, "Ру1", ScreenId::Рус1, 1, DrillLanguage::Russian, TypingScreen::Рус1, "зн", true, "Русск1",
     {"Русский, 1 уровень, к-во знаков ", "Язык рус., уровень 1, к-во знаков "},
     {" ", ";"}, {"    ", ";   "}, "Русский, 1 уровень"},
    {DrillCode::Ру2, "Ру2", ScreenId::Рус2, 2, DrillLanguage::Russian, TypingScreen::Рус2, "зн", true, "Русск2",
     {"Русский, 2 уровень, к-во знаков ", "Язык рус., уровень 2, к-во знаков "},
     {" ", ";"}, {"   ", ";     "}, "Русский, 2 уровень"},
    {DrillCode::Ру3, "Ру3", ScreenId::Рус4, 3, DrillLanguage::Russian, TypingScreen::Рус4, "сл", false, "Русск4",
     {"Русский, 3 уровень, к-во слов ", "Русский, 3 уровень, к-во слов "},
     {" ", ";   "}, {"   ", ";   "}, "Русский, 3 уровень"},
    // Both ends report the phrases actually completed.
    {DrillCode::Ру4, "Ру4", ScreenId::Рус5, 4, DrillLanguage::Russian, TypingScreen::Рус5, "фр", false, "Русск5",
     {"Русский, 4 уровень, к-во фраз ", "Русский, 4 уровень, к-во фраз "},
     {" ", ";   "}, {"   ", ";   "}, "Русский, 4 уровень"},
    {DrillCode::Ан1, "Ан1", ScreenId::Анг1, 1, DrillLanguage::English, TypingScreen::Анг1, "зн", true, "А1",
     {"English, 1 уровень, к-во знаков ", "English, 1 уровень, к-во знаков "},
     {" ", ";"}, {"   ", ";   "}, "English, 1 уровень"},
    {DrillCode::Ан2, "Ан2", ScreenId::Анг2, 2, DrillLanguage::English, TypingScreen::Анг2, "зн", true, "А2",
     {"English, 2 уровень, к-во знаков ", "English, 2 уровень, к-во знаков ", true},
     {" ", ";"}, {"   ", "; "}, "English, 2 уровень"},
    {DrillCode::Ан3, "Ан3", ScreenId::Анг4, 3, DrillLanguage::English, TypingScreen::Анг4, "сл", false, "А4",
     {"English, 3 уровень, к-во слов ", "English, 3 уровень, к-во слов ", true},
     {" ", ";   "}, {"   ", ""}, "English, 3 уровень"},
});
// clang-format on

// Whether `rows` has one row per drill code, each in the place of its code. A table that misses
// a row, has one too many, or has two in the wrong order is refused.
constexpr bool isCompleteDrillTable(std::span<const DrillIdentity> rows)
{
    if (rows.size() != static_cast<std::size_t>(lastDrillCode) + 1) {
        return false;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].code != static_cast<DrillCode>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(isCompleteDrillTable(drillTable), "drillTable needs one row per DrillCode, in order");

inline constexpr std::size_t drillCount = drillTable.size();

inline constexpr std::array<DrillCode, drillCount> allDrills = [] {
    std::array<DrillCode, drillCount> codes{};
    for (std::size_t i = 0; i < drillCount; ++i) {
        codes[i] = drillTable[i].code;
    }
    return codes;
}();

constexpr const DrillIdentity& drillIdentity(DrillCode code)
{
    return drillTable.at(static_cast<std::size_t>(code));
}

// The code as text: "Ру1" … "Ан3".
inline QString drillName(DrillCode code)
{
    return QString::fromUtf8(drillIdentity(code).name);
}

// Levels 1 and 2 count errors; the word and phrase drills do not.
constexpr bool hasErrorCount(DrillCode code)
{
    return drillIdentity(code).countsErrors;
}

// What the drill counts, as the results file names it: "зн", "сл" or "фр".
inline QString unitOf(DrillCode code)
{
    return QString::fromUtf8(drillIdentity(code).unit);
}

#pragma once

#include <QString>

#include <array>
#include <cstddef>

// The seven drills, in the order in which every list of results shows them.
enum class DrillCode { Ру1, Ру2, Ру3, Ру4, Ан1, Ан2, Ан3 };

inline constexpr std::size_t drillCount = 7;

inline constexpr std::array<DrillCode, drillCount> allDrills{
    DrillCode::Ру1, DrillCode::Ру2, DrillCode::Ру3, DrillCode::Ру4,
    DrillCode::Ан1, DrillCode::Ан2, DrillCode::Ан3,
};

// The code as text: "Ру1" … "Ан3". It is also the object name of the drill's results label.
inline QString drillName(DrillCode code)
{
    static const std::array<const char*, drillCount> names{"Ру1", "Ру2", "Ру3", "Ру4",
                                                           "Ан1", "Ан2", "Ан3"};
    return QString::fromUtf8(names[static_cast<std::size_t>(code)]);
}

// Levels 1 and 2 count errors; the word and phrase drills do not.
inline constexpr bool hasErrorCount(DrillCode code)
{
    return code == DrillCode::Ру1 || code == DrillCode::Ру2 || code == DrillCode::Ан1 ||
           code == DrillCode::Ан2;
}

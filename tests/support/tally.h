#pragma once

#include "core/session.h"

// One drill's tallies in the order a results line shows them: units, errors, seconds, speed.
inline Итог tally(int зн, int ош, int вр, int скор)
{
    Итог итог;
    итог.зн = зн;
    итог.ош = ош;
    итог.вр = вр;
    итог.скор = скор;
    return итог;
}

#pragma once

#include <QString>

// What became of one append, for the results screen to tell the pupil.
struct AppendOutcome {
    bool written = false;
    QString message;  // when not written: which file and why, in Russian
};

#pragma once

#include "app/drill_code.h"

#include <QString>

// What screens ask of each other. The results screen and the title screen implement these;
// a screen that needs them finds the other screen through the stack and casts to the role.

enum class Verdict { Good, Poor };

// The results screen as the drill screens and the title screen write to it.
class ResultsBoard {
public:
    virtual ~ResultsBoard() = default;
    // Replaces the results line of one drill.
    virtual void setResultLine(DrillCode code, const QString& line) = 0;
    // Shows the verdict caption and its picture (the sound is the caller's).
    virtual void showVerdict(Verdict verdict) = 0;
    // The registered surname was changed after a return: only leaving is left to the pupil.
    virtual void showSurnameLock() = 0;
};

// The title screen's fields, as the results screen and the key-picture drill use them.
class TitleFields {
public:
    virtual ~TitleFields() = default;
    virtual QString surnameFieldText() const = 0;
    virtual void focusMinutesField() = 0;
    virtual void clearMinutesField() = 0;
};

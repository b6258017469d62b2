#pragma once

#include "app/drill_code.h"
#include "input/key_and_character_codes.h"

// How the seven drill screens differ. The frame and the key guard are written once; every
// difference between the screens is a row of this table, looked up by the screen's drill.

// The control that holds the keyboard focus: the off-screen button `Command26` (levels 1
// and 2) or the typing box `Text1` (levels 3 and 4).
enum class KeyCatcherKind { Button, TextBox };

// When the clock ends a run: the key-picture drills stop once the limit is reached or passed,
// the others only on the very second of the limit.
enum class LimitTest { AtLeast, Exactly };

// What a screen does when Caps Lock is switched on (the warning comes up in every case).
enum class CapsSignal { None, Beep, BeepAndPenalty, ErrorAndPenalty };

// Whether the screen may be closed by the desktop.
enum class CloseRule { Refused, RefusedAfterFirstBurst };

struct DrillTraits {
    DrillCode drill;
    int level;
    KeyCatcherKind catcher;
    const char* unitCaption;  // Label12, the counter of units done
    const char* capsWarning;  // Label1
    CapsSignal capsSignal;
    int thresholdOnResult;  // speed above which "Результат" gives the good verdict
    int thresholdAtLimit;   // the same at the end of the work time
    LimitTest limitTest;
    int keyRecordedAsZero;  // a key code the guard records as 0, or 0 for none
    bool menuKeyBursts;     // the menu key (93) starts a burst when released
    int cursorX;            // screen pixel where a burst clicks
    int cursorY;
    int burstTicks;  // 100 ms ticks a burst lasts
    bool punishesEditingKeys;
    CloseRule closeRule;
    bool resultEndsBurst;             // "Результат" also stops a running click burst
    bool setsProgressMaximumOnStart;  // the others set it when the screen is shown
    bool clearsTitleMinutesAtLimit;   // the pupil must type the minutes again
    bool startIsDefaultButton;        // Enter clicks "Пуск" while it is shown
};

const DrillTraits& drillTraits(DrillCode drill);

// Keys the English key and character drills count as an error: Backspace, Enter, Ctrl, Alt,
// the arrows and Delete. Shift is allowed.
bool isPunishedEditingKey(int keyCode);

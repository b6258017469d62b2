#pragma once

#include "core/drill_code.h"
#include "core/twips.h"
#include "drills/character_targets.h"
#include "drills/keyboard/keyboard_layout.h"
#include "input/key_and_character_codes.h"

#include <span>

class TargetList;

// How the seven drill screens differ: one named row per screen (drill_spec.cpp), applied by the
// frame (drill_frame.cpp) and the three screen families. The frame, the key guard and the
// families are written once; a difference between two screens is a differing field here.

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

// When the progress bar learns its maximum (the work time): on every showing of the screen,
// or on "Пуск".
enum class ProgressMaximumOn { Showing, Start };

// The key guard: what the screen does with the keys that would take the pupil out of the drill.
struct GuardRow {
    CapsSignal capsSignal = CapsSignal::None;
    int keyRecordedAsZero = 0;   // a key code recorded as 0, or 0 for none
    bool menuKeyBursts = false;  // the menu key starts a burst when released
    int cursorX = 600;           // screen pixel where a burst clicks
    int cursorY = 100;
    int burstTicks = 10;  // 100 ms ticks a burst lasts
    bool punishesEditingKeys = false;
    CloseRule closeRule = CloseRule::Refused;
    bool resultEndsBurst = true;  // "Результат" also stops a running click burst
};

// Speeds above which the verdict is good.
struct Thresholds {
    int onResult = 0;  // the run ended by "Результат"
    int atLimit = 0;   // the run ended by the clock at the work time
};

// A font as the screens were designed: family and size in points.
struct FontSpec {
    const char* family = "Arial";
    double points = 12;
    bool bold = false;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The desktop colour under the screen's picture.
enum class Backdrop { ButtonShadow, ActiveBorder };

// The look of a screen. The frame applies what every screen has ("Пуск", "Результат", the
// Caps Lock warning, the counters, the background); the families apply the rest.
struct DrillLook {
    const char* windowCaption = "";
    FontSpec screenFont{"MS Sans Serif", 12, true};
    double startHeight = 492;  // "Пуск", 1812 twips wide
    FontSpec startFont{"Arial", 14.25};
    FontSpec resultFont{"Arial", 12, true};  // "Результат", 1572 × 612 twips
    TwipSize warning{};                      // Label1
    Rgb warningColour{};
    FontSpec warningFont{"Arial", 12, true};
    FontSpec countersFont{"Arial", 12, true};  // Label8, Label9
    FontSpec errorsFont{"Arial", 12, true};    // Label10
    FontSpec captionsFont{"Arial", 12, true};  // Label11 to Label13
    bool opaqueLabels = false;                 // counters on the screen's colour
    Backdrop backdrop = Backdrop::ButtonShadow;
    bool backgroundPicture = true;  // the common drill picture over the backdrop
    // Level 2: the off-screen key catcher Command26.
    TwipSize catcher{};
    // Levels 2 to 4: the big target button Command2.
    TwipSize target{1812, 1452};
    FontSpec targetFont{"Arial", 36};
    // Levels 3 and 4: the typing box Text1.
    TwipSize box{};
    Rgb boxColour{255, 255, 255};
    bool boxBorder = true;
};

// Where the frame's controls stand. Level 1 places them by its keyboard picture; the other
// levels by the common rules of drill_layout.h.
struct DrillPlacement {
    std::span<const PictureKey> (*keyboard)() = nullptr;
    std::span<const Placement> (*placements)() = nullptr;
};

// A drill's row; its code, level and keystroke rule are in the drill table of core/drill_code.h.
struct DrillSpec {
    DrillCode drill{};
    KeyCatcherKind catcher = KeyCatcherKind::Button;
    const char* unitCaption = " к-во знаков";                // Label12, the counter of units done
    const char* capsWarning = "Нажмите клавишу Caps Lock!";  // Label1
    GuardRow guard{};
    Thresholds thresholds{};
    LimitTest limitTest = LimitTest::Exactly;
    ProgressMaximumOn progressMaximumOn = ProgressMaximumOn::Showing;
    bool clearsTitleMinutesAtLimit = false;  // the pupil must type the minutes again
    bool startIsDefaultButton = true;        // Enter clicks "Пуск" while it is shown
    // The targets: a character set on levels 1 and 2, a list on levels 3 and 4.
    CharacterSet characters = CharacterSet::Russian;
    const TargetList& (*list)() = nullptr;
    DrillLook look{};
    DrillPlacement placement{};
};

const DrillSpec& drillSpec(DrillCode drill);

// Keys the English key and character drills count as an error: Backspace, Enter, Ctrl, Alt,
// the arrows and Delete. Shift is allowed.
bool isPunishedEditingKey(int keyCode);

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>

// Input-language handles the screens switch between.
inline constexpr uint32_t russianLayout = 0x04190419;
inline constexpr uint32_t englishLayout = 0x04090409;

// Mouse-event flags: a left press and release at the cursor, made in one call.
inline constexpr unsigned MOUSEEVENTF_LEFTDOWN = 0x0002;
inline constexpr unsigned MOUSEEVENTF_LEFTUP = 0x0004;

// The display the screens lay themselves out on. Positions are computed in twips
// (1/1440 inch) and turned into pixels only when a control is placed.
struct ScreenMetrics {
    double widthTwips = 15360;
    double heightTwips = 11520;
    double twipsPerPixel = 15;
};

// What happened to a print job, for the results screen to tell the pupil.
struct PrintOutcome {
    bool printed = false;
    QString message;  // why it was not printed, in words a pupil or teacher understands
};

// The desktop services the screens use. Callers never depend on a result for their own
// behaviour: a missing sound, a failed layout switch or click changes nothing.
class Platform {
public:
    virtual ~Platform() = default;

    // Starts the named sound cue and returns at once; a new cue cuts off the one playing.
    virtual void PlaySoundA(const QString& name) = 0;
    // Switches the desktop's input language: russianLayout or englishLayout.
    virtual void ActivateKeyboardLayout(uint32_t handle) = 0;
    // Moves the mouse cursor to a screen pixel.
    virtual void SetCursorPos(int x, int y) = 0;
    // Synthesizes mouse button events at the cursor (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP).
    virtual void mouse_event(unsigned flags) = 0;
    // The system beep.
    virtual void MessageBeep() = 0;

    virtual ScreenMetrics screenMetrics() const = 0;
    virtual QDateTime currentDateTime() const = 0;

    // Uniform pseudo-random numbers in [0, 1), re-seeded from the time of day before a draw.
    virtual void Randomize() = 0;
    virtual double Rnd() = 0;

    // Prints lines of text from the top left of one A5 sheet on the default printer.
    virtual PrintOutcome printA5(const QStringList& lines) = 0;

    // Ends the program: finishes any print job and restores what was changed on the desktop.
    virtual void endProgram() = 0;

    // The trainer's window, before it is first shown: kept off the desktop's taskbar and pager,
    // so the pupil has no other window to switch to.
    virtual void keepOffTaskbar(quintptr window) = 0;
    // Holds the whole keyboard for the window while a drill is in front, so that the keys the
    // desktop keeps for itself (the Windows and menu keys, Alt+Tab) reach the key guard.
    // Returns false when the desktop refused (another program holds the keyboard); the caller
    // asks again the next time the window gets the focus.
    virtual bool holdKeyboard(quintptr window) = 0;
    // Gives the keyboard back to the desktop; nothing happens when it is not held.
    virtual void releaseKeyboard() = 0;
    // Keeps the window in front of the desktop while a drill is: when a pop-up or a notification
    // takes the activation, the window asks to be activated again and stays full screen.
    virtual void keepInFront(quintptr window) = 0;
    // Leaves the front to the desktop again (the title, help and results screens, the exit).
    virtual void leaveFront() = 0;
};

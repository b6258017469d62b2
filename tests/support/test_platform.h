#pragma once

#include "core/platform.h"

#include <QStringList>

#include <deque>
#include <functional>

// The platform as the widget tests see it: every call becomes a readable line in `calls`
// ("sound:error", "layout:0x04190419", "cursor:600,100", "click", "beep", "print", "end",
// "keyboard:grab", "keyboard:release", "front:keep", "front:leave", "window:off-taskbar"),
// the active input language is kept so the simulated keyboard types in it, and the clock and
// the random draws are the test's to fix.
class TestPlatform : public Platform {
public:
    enum class Layout { English, Russian };

    void PlaySoundA(const QString& name) override;
    void ActivateKeyboardLayout(uint32_t handle) override;
    void SetCursorPos(int x, int y) override;
    void mouse_event(unsigned flags) override;
    void MessageBeep() override;
    ScreenMetrics screenMetrics() const override { return metrics; }
    QDateTime currentDateTime() const override { return now; }
    void Randomize() override;
    double Rnd() override;
    PrintOutcome printA5(const QStringList& lines) override;
    void endProgram() override;
    void keepOffTaskbar(quintptr window) override;
    bool holdKeyboard(quintptr window) override;
    void releaseKeyboard() override;
    void keepInFront(quintptr window) override;
    void leaveFront() override;

    // The lines recorded so far that start with a prefix ("sound:", "layout:").
    QStringList callsStartingWith(const QString& prefix) const;
    void clearCalls() { calls.clear(); }

    QStringList calls;
    Layout activeLayout = Layout::English;
    ScreenMetrics metrics;  // 1024 × 768 pixels at 96 dots per inch
    QDateTime now{QDate(2009, 12, 14), QTime(9, 5, 30)};
    // The next values of Rnd(); after them those of `moreDraws` or, without it, a fixed
    // sequence spread evenly over [0, 1), so every target of every drill comes up.
    std::deque<double> draws;
    std::function<double()> moreDraws;
    PrintOutcome printOutcome{true, {}};
    QStringList printedLines;
    bool ended = false;
    bool keyboardRefused = false;  // another program holds the keyboard: a grab is refused

private:
    double m_fallbackDraw = 0;
};

/*
 * Replaces the desktop during widget tests: a call that would play a sound, move the cursor or
 * print only appends a line to `calls`, in the order the program made it. Rnd() is the exception
 * and leaves no line. What a test sets beforehand (`draws`, `moreDraws`, `printOutcome`,
 * `keyboardRefused`) decides what the methods return, and `activeLayout`, `printedLines` and
 * `ended` keep what the program did last.
 */
#include "test_platform.h"

#include <cmath>

void TestPlatform::PlaySoundA(const QString& name)
{
    calls << QStringLiteral("sound:") + name;
}

void TestPlatform::ActivateKeyboardLayout(uint32_t handle)
{
    calls << QStringLiteral("layout:0x%1").arg(handle, 8, 16, QLatin1Char('0'));
    // An unknown handle is still recorded, but the active layout stays as it was.
    if (handle == russianLayout) {
        activeLayout = Layout::Russian;
    } else if (handle == englishLayout) {
        activeLayout = Layout::English;
    }
}

void TestPlatform::SetCursorPos(int x, int y)
{
    calls << QStringLiteral("cursor:%1,%2").arg(x).arg(y);
}

void TestPlatform::mouse_event(unsigned flags)
{
    // Only both flags in one call make a click; a press or a release alone is recorded by its
    // number.
    if (flags == (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP)) {
        calls << QStringLiteral("click");
    } else {
        calls << QStringLiteral("mouse:%1").arg(flags);
    }
}

void TestPlatform::MessageBeep()
{
    calls << QStringLiteral("beep");
}

void TestPlatform::Randomize()
{
    calls << QStringLiteral("randomize");
}

double TestPlatform::Rnd()
{
    if (!draws.empty()) {
        const double value = draws.front();
        draws.pop_front();
        return value;
    }
    if (moreDraws) {
        return moreDraws();
    }
    // Steps of the golden ratio: no two values alike, and any stretch of them spreads evenly
    // over [0, 1), so a test that does not care which targets come still gets all of them.
    m_fallbackDraw += 0.6180339887498949;
    // Keeps the fraction only: the draws run 0.618, then 1.236 cut to 0.236, then 0.854.
    m_fallbackDraw -= std::floor(m_fallbackDraw);
    return m_fallbackDraw;
}

PrintOutcome TestPlatform::printA5(const QStringList& lines)
{
    calls << QStringLiteral("print");
    printedLines = lines;
    return printOutcome;
}

void TestPlatform::endProgram()
{
    calls << QStringLiteral("end");
    ended = true;
}

void TestPlatform::keepOffTaskbar(quintptr /*window*/)
{
    calls << QStringLiteral("window:off-taskbar");
}

bool TestPlatform::holdKeyboard(quintptr /*window*/)
{
    calls << QStringLiteral("keyboard:grab");
    // A refused grab has its line in `calls` too, so those lines count attempts, not successes.
    return !keyboardRefused;
}

void TestPlatform::releaseKeyboard()
{
    calls << QStringLiteral("keyboard:release");
}

void TestPlatform::keepInFront(quintptr /*window*/)
{
    calls << QStringLiteral("front:keep");
}

void TestPlatform::leaveFront()
{
    calls << QStringLiteral("front:leave");
}

QStringList TestPlatform::callsStartingWith(const QString& prefix) const
{
    QStringList matching;
    for (const QString& call : calls) {
        if (call.startsWith(prefix)) {
            matching << call;
        }
    }
    return matching;
}

#pragma once

// A click burst: after a Windows or menu key the drill clicks at a fixed pixel for a while, so
// the Start menu or context menu the key opened closes again and the pupil stays in the drill.
//
// Two timers drive it, nothing waits: `Timer1` ticks every 100 ms and ends the burst after its
// number of ticks; a second timer clicks every 20 ms. The key handler that starts a burst
// returns at once, so ticks, keystrokes and "Результат" are handled while the burst runs.
// Tests call tick() and click() themselves instead of letting the timers run.

#include <QObject>

#include <functional>

class Platform;
class QTimer;

class ClickBurst : public QObject {
public:
    struct Place {
        int cursorX = 0;
        int cursorY = 0;
        int ticks = 0;  // 100 ms ticks a burst lasts
    };

    ClickBurst(Platform& platform, Place place, QObject* parent);

    // Starts a burst; a burst already running goes on unchanged and this returns false.
    bool start();
    // Ends a running burst now, as its last tick would.
    void end();
    // Counts the burst's ticks from zero again (a new run started while it ran).
    void restartCount() { m_ticks = 0; }
    bool running() const { return m_running; }

    // The handlers of the two timers.
    void tick();
    void click();

    QTimer* tickTimer() const { return m_tickTimer; }
    QTimer* clickTimer() const { return m_clickTimer; }

    // Runs when a burst ends, whichever way.
    std::function<void()> onEnd;

private:
    Platform& m_platform;
    const Place m_place;
    QTimer* m_tickTimer;
    QTimer* m_clickTimer;
    bool m_running = false;
    int m_ticks = 0;
};

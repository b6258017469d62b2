#pragma once

#include "core/screen.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <random>
#include <vector>

class PcKeyboard;
class QTimer;
struct StormProgram;

// A pupil hammering the keyboard of the trainer: random presses, repeats and releases of every
// key of a PC keyboard in both groups, in bursts of up to a few hundred events. Between bursts
// one second passes (a running click burst gets its ten ticks, every running clock one tick;
// the real timers wait for these) and Qt handles what was posted. The storm then checks what
// must hold whatever was typed: the keyboard focus stays on the screen in front, every click
// burst has ended, every tally is within ±32767 and the counts never go down, no menu or message
// box came up, and the registered surname changed only while the title took the registration.
// The storm follows whichever screen is in front; when the pupil leaves the program through the
// results screen, the trainer starts again on the same screen.
class KeyStorm {
public:
    KeyStorm(ScreenId start, unsigned seed, QString resultsPath);
    ~KeyStorm();

    // Sends `events` key events; stops at the first broken rule (a test failure).
    void run(int events);

    // What the storm did, for the test's log.
    QString summary() const;
    int eventsSent() const { return m_sent; }
    int keyEventsHeard() const { return m_keyEventsHeard; }
    int programsEnded() const { return m_programsEnded; }
    const std::map<ScreenId, int>& eventsByScreen() const { return m_eventsByScreen; }

private:
    void startProgram();
    void bringStartScreenToFront();
    void randomStep();
    void press(int key);
    void repeat(int key);
    void release(int key);
    void afterEvent(const QString& what, bool registering);
    void pause();
    void tickClocks();
    void holdRealTimers();
    void closeMessageBox();
    void checkRules();
    void checkTallies();
    bool registering() const;
    QString context() const;
    int randomInt(int low, int high);
    bool chance(double p);

    ScreenId m_start;
    unsigned m_seed;
    QString m_resultsPath;
    std::mt19937 m_random;
    std::unique_ptr<StormProgram> m_program;
    std::unique_ptr<PcKeyboard> m_keyboard;
    std::unique_ptr<QObject> m_keyCounter;
    std::unique_ptr<QTimer> m_watchdog;
    QString m_surname;          // the registered surname, as it must stay
    std::vector<int> m_counts;  // the tallies that only count up, as last seen
    QStringList m_lastEvents;
    int m_sent = 0;
    int m_keyEventsHeard = 0;
    int m_bursts = 0;
    int m_programsEnded = 0;
    std::map<ScreenId, int> m_eventsByScreen;
};

#pragma once

#include "app/platform/sound_bank.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Plays the cues away from the screens' thread. play() queues the name and returns at once;
// a thread of its own, started with the first cue, makes the sound bank (which loads the
// sound libraries), decodes and hands the sounds to the sound server in the order asked.
// So the title's jingle costs its first frame nothing but a queued name.
class SoundPlayer {
public:
    // Makes the bank on the sound thread; null means no sounds at all (they are dropped).
    using BankMaker = std::function<std::unique_ptr<SoundBank>()>;

    explicit SoundPlayer(BankMaker makeBank);
    ~SoundPlayer();  // cues not yet begun are dropped; the thread is joined
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(const QString& name);

    // Until this is called the sound thread queues cues without loading anything, so that the
    // start of the program has the processors to itself; then they play in order.
    void holdUntilStarted();
    void started();

    // Returns once every cue asked for so far has been handed to the bank (for tests; never
    // while the player is held).
    void waitUntilPlayed();

private:
    void run();

    BankMaker m_makeBank;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_waiting;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_held = false;
    std::thread m_thread;  // started with the first cue
};

#pragma once

#include "app/platform/sound_output.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Plays sounds through the desktop's sound server (PulseAudio, or PipeWire's PulseAudio
// service) on a thread of its own, so that neither connecting to the server nor writing a
// sound ever holds up the screens. The thread starts with the first sound. A stream stays open
// while sounds follow one another and is closed after a few idle seconds, so an idle program
// keeps no stream running. Without a server each sound is dropped and the next one tries again.
class PulseOutput : public SoundOutput {
public:
    PulseOutput();
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void play(std::shared_ptr<const DecodedSound> sound) override;

    static constexpr std::chrono::seconds idleBeforeClosing{3};

private:
    class Stream;

    void run();
    // Writes the sound and waits while it plays; returns early, with the sound cut off, when
    // another sound is waiting or the output is going away.
    void playThrough(Stream& stream, const DecodedSound& sound);
    bool interrupted();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<const DecodedSound> m_next;  // the sound to play next, if any
    bool m_stopping = false;
    std::thread m_worker;
};

#pragma once

#include "app/platform/sound_output.h"

#include <chrono>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct timeval;

// Plays sounds through the desktop's sound server (PulseAudio, or PipeWire's PulseAudio
// service). The connection runs on the client library's own thread, started with the first
// sound, and nothing here waits for the server: play() hands the sound over and returns, the
// server asks for the samples as it plays them, and a new sound flushes the one playing. The
// stream is closed a few seconds after the last sound ended, so an idle program keeps none
// open. Without a server the sound is dropped and the next one connects again.
class PulseOutput : public SoundOutput {
public:
    PulseOutput() = default;
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void play(std::shared_ptr<const DecodedSound> sound) override;

    static constexpr std::chrono::seconds idleBeforeClosing{3};

private:
    // Everything below runs with the main loop locked, on the caller's or the loop's thread.
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void streamWants(pa_stream* stream, size_t bytes, void* self);
    static void closeWhenIdle(pa_mainloop_api* api, pa_time_event* event, const timeval* now,
                              void* self);

    void connect();
    void disconnect();
    void openStream();
    void closeStream();
    void write(size_t bytes);
    void scheduleClose();

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_time_event* m_closeTimer = nullptr;
    std::shared_ptr<const DecodedSound> m_sound;  // the sound playing or about to play
    size_t m_written = 0;                         // of its samples, already sent
};

#include "app/platform/pulse_output.h"

#include <pulse/simple.h>

#include <algorithm>

// One playback stream on the sound server, for one sample format.
class PulseOutput::Stream {
public:
    Stream() = default;
    ~Stream() { close(); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool isOpen() const { return m_stream != nullptr; }

    // Opens a stream for the sound's format, reusing the open one when it already has it.
    bool openFor(const DecodedSound& sound)
    {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<uint32_t>(sound.rate),
                                  static_cast<uint8_t>(sound.channels)};
        if (m_stream != nullptr && pa_sample_spec_equal(&spec, &m_spec)) {
            return true;
        }
        close();
        if (!pa_sample_spec_valid(&spec)) {
            return false;
        }
        int error = 0;
        m_stream = pa_simple_new(nullptr, "Тапотоп", PA_STREAM_PLAYBACK, nullptr, "Звук", &spec,
                                 nullptr, nullptr, &error);
        m_spec = spec;
        return m_stream != nullptr;
    }

    bool write(const int16_t* samples, size_t count)
    {
        int error = 0;
        return pa_simple_write(m_stream, samples, count * sizeof(int16_t), &error) == 0;
    }

    // How long what was written still plays.
    std::chrono::microseconds remaining()
    {
        int error = 0;
        const pa_usec_t latency = pa_simple_get_latency(m_stream, &error);
        return std::chrono::microseconds(latency == static_cast<pa_usec_t>(-1) ? 0 : latency);
    }

    // Cuts off what is still to play.
    void flush()
    {
        int error = 0;
        pa_simple_flush(m_stream, &error);
    }

    void close()
    {
        if (m_stream != nullptr) {
            pa_simple_free(m_stream);
            m_stream = nullptr;
        }
    }

private:
    pa_simple* m_stream = nullptr;
    pa_sample_spec m_spec{};
};

PulseOutput::PulseOutput() = default;

PulseOutput::~PulseOutput()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void PulseOutput::play(std::shared_ptr<const DecodedSound> sound)
{
    if (sound == nullptr) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_next = std::move(sound);
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { run(); });
        }
    }
    m_wake.notify_all();
}

void PulseOutput::run()
{
    Stream stream;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        const auto woken = [this] { return m_next != nullptr || m_stopping; };
        if (!stream.isOpen()) {
            m_wake.wait(lock, woken);
        } else if (!m_wake.wait_for(lock, idleBeforeClosing, woken)) {
            stream.close();
            continue;
        }
        if (m_stopping) {
            break;
        }
        const std::shared_ptr<const DecodedSound> sound = std::move(m_next);
        m_next.reset();
        lock.unlock();
        if (stream.openFor(*sound)) {
            playThrough(stream, *sound);
        }
        lock.lock();
    }
}

void PulseOutput::playThrough(Stream& stream, const DecodedSound& sound)
{
    // Written in pieces of a tenth of a second, so a long sound file is cut off promptly too.
    const size_t piece = std::max<size_t>(1, static_cast<size_t>(sound.rate / 10)) *
                         static_cast<size_t>(sound.channels);
    for (size_t offset = 0; offset < sound.samples.size(); offset += piece) {
        if (interrupted()) {
            stream.flush();
            return;
        }
        const size_t count = std::min(piece, sound.samples.size() - offset);
        if (!stream.write(sound.samples.data() + offset, count)) {
            stream.close();  // the server went away; the next sound connects again
            return;
        }
    }
    std::unique_lock lock(m_mutex);
    if (m_wake.wait_for(lock, stream.remaining(),
                        [this] { return m_next != nullptr || m_stopping; })) {
        lock.unlock();
        stream.flush();
    }
}

bool PulseOutput::interrupted()
{
    const std::lock_guard lock(m_mutex);
    return m_next != nullptr || m_stopping;
}

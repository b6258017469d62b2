/*
 * Plays one sound at a time through PulseAudio, a new sound replacing the one before. play()
 * stores the sound and opens a connection or stream as needed; the samples then leave through
 * write(), called directly for a stream that is ready or by the server's request for a new one.
 * Callbacks run on the loop's thread with its lock held, so play() and the destructor take that
 * lock before touching the shared members. A non-null m_sound means samples are still to be sent;
 * once they are gone, a timer closes the idle stream.
 */
#include "app/platform/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace {

pa_sample_spec specOf(const DecodedSound& sound)
{
    return {PA_SAMPLE_S16LE, static_cast<uint32_t>(sound.rate),
            static_cast<uint8_t>(sound.channels)};
}

void forget(pa_operation* operation)
{
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

}  // namespace

PulseOutput::~PulseOutput()
{
    if (m_loop == nullptr) {
        return;
    }
    // The stream and context go while the lock is held, but stopping waits for the loop's thread,
    // which may need the lock, so it must be released first.
    pa_threaded_mainloop_lock(m_loop);
    closeStream();
    disconnect();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::play(std::shared_ptr<const DecodedSound> sound)
{
    if (sound == nullptr) {
        return;
    }
    // The loop is created by the first sound and then kept until destruction; if it cannot start,
    // the pointer returns to null and the next sound tries again.
    if (m_loop == nullptr) {
        m_loop = pa_threaded_mainloop_new();
        if (m_loop == nullptr) {
            return;
        }
        if (pa_threaded_mainloop_start(m_loop) < 0) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
            return;
        }
    }
    pa_threaded_mainloop_lock(m_loop);
    // Stored before the state is checked, so if several sounds arrive while connecting, the latest
    // is the one played.
    m_sound = std::move(sound);
    m_written = 0;
    // No context counts as a failed one, so the first sound and a lost connection take the same
    // path.
    const pa_context_state_t state =
        m_context != nullptr ? pa_context_get_state(m_context) : PA_CONTEXT_FAILED;
    if (!PA_CONTEXT_IS_GOOD(state)) {
        closeStream();
        disconnect();
        connect();
    } else if (state == PA_CONTEXT_READY) {
        openStream();
    }  // still connecting: the stream opens once the context is ready
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseOutput::connect()
{
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Тапотоп");
    if (m_context == nullptr) {
        m_sound.reset();
        return;
    }
    pa_context_set_state_callback(m_context, contextChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        m_sound.reset();  // no server: this sound is dropped, the next one tries again
    }
}

void PulseOutput::disconnect()
{
    if (m_closeTimer != nullptr) {
        // The timer was made from this context, so it is freed first.
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_closeTimer);
        m_closeTimer = nullptr;
    }
    if (m_context != nullptr) {
        // Disconnecting changes the state, and contextChanged() would then drop the sound that
        // play() has just stored for the new connection.
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

void PulseOutput::contextChanged(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && output->m_sound != nullptr) {
        output->openStream();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        output->m_sound.reset();
    }
}

void PulseOutput::openStream()
{
    if (m_closeTimer != nullptr) {
        // An invalid time disarms the timer but keeps it for reuse, so the stream is not closed
        // under the new sound.
        pa_context_rttime_restart(m_context, m_closeTimer, PA_USEC_INVALID);
    }
    const pa_sample_spec format = specOf(*m_sound);
    // A stream's format is fixed when it is made, so it is reused only for a sound with the same
    // rate and channel count.
    if (m_stream != nullptr && pa_sample_spec_equal(&format, pa_stream_get_sample_spec(m_stream))) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        if (state == PA_STREAM_READY) {
            forget(pa_stream_flush(m_stream, nullptr, nullptr));  // cuts off the one playing
            write(pa_stream_writable_size(m_stream));
            return;
        }
        if (state == PA_STREAM_CREATING) {
            return;  // the server asks for the samples once the stream is ready
        }
    }
    closeStream();
    // A zero rate or channel count is turned away here, before write() could divide by it.
    if (!pa_sample_spec_valid(&format)) {
        m_sound.reset();
        return;
    }
    m_stream = pa_stream_new(m_context, "Звук", &format, nullptr);
    if (m_stream == nullptr) {
        m_sound.reset();
        return;
    }
    pa_stream_set_state_callback(m_stream, streamChanged, this);
    pa_stream_set_write_callback(m_stream, streamWants, this);
    // A tenth of a second buffered on the server, and playback starts with the first frame,
    // so that even a click shorter than the buffer is heard at once.
    const pa_buffer_attr buffer{static_cast<uint32_t>(-1),
                                static_cast<uint32_t>(pa_bytes_per_second(&format) / 10),
                                static_cast<uint32_t>(pa_frame_size(&format)),
                                static_cast<uint32_t>(-1), static_cast<uint32_t>(-1)};
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr,
                                   nullptr) < 0) {
        closeStream();
        m_sound.reset();
    }
}

void PulseOutput::closeStream()
{
    if (m_stream != nullptr) {
        // Callbacks are detached first, so late events of the old stream do not reach this object.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
}

void PulseOutput::streamChanged(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (stream == output->m_stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
        output->m_sound.reset();  // the next sound opens a new stream
    }
}

void PulseOutput::streamWants(pa_stream* stream, size_t bytes, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (stream == output->m_stream) {
        output->write(bytes);
    }
}

// Sends as much of the sound as fits. m_written counts single samples across all channels, not
// bytes or frames, and play() sets it back to zero.
void PulseOutput::write(size_t bytes)
{
    if (m_sound == nullptr || m_stream == nullptr) {
        return;
    }
    const size_t frame = static_cast<size_t>(m_sound->channels);
    // Rounded down to whole frames so the channels stay aligned: 1002 bytes in stereo are 501
    // samples, hence 250 frames, and 500 samples are sent unless fewer remain.
    const size_t count =
        std::min(bytes / sizeof(int16_t) / frame * frame, m_sound->samples.size() - m_written);
    if (count > 0 && pa_stream_write(m_stream, m_sound->samples.data() + m_written,
                                     count * sizeof(int16_t), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        m_sound.reset();
        return;
    }
    m_written += count;
    // The server has its own copy by now, so the sound can be released while its end is still
    // playing.
    if (m_written == m_sound->samples.size()) {
        m_sound.reset();
        scheduleClose();
    }
}

void PulseOutput::scheduleClose()
{
    // Counted from the last samples sent: the tenth of a second still buffered plays out well
    // before the stream closes.
    const pa_usec_t when =
        pa_rtclock_now() + static_cast<pa_usec_t>(idleBeforeClosing.count()) * PA_USEC_PER_SEC;
    if (m_closeTimer == nullptr) {
        m_closeTimer = pa_context_rttime_new(m_context, when, closeWhenIdle, this);
    } else {
        pa_context_rttime_restart(m_context, m_closeTimer, when);
    }
}

void PulseOutput::closeWhenIdle(pa_mainloop_api* /*api*/, pa_time_event* /*event*/,
                                const timeval* /*now*/, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    // A sound set in the meantime keeps the stream open. Only the stream is closed; the connection
    // stays for the next sound.
    if (output->m_sound == nullptr) {
        output->closeStream();
    }
}

/*
 * Turns a sound file's bytes into interleaved 16-bit samples by letting libsndfile read them
 * through callbacks. decodeSound keeps a MemoryFile on its stack and passes its address along; the
 * callbacks share the position in it, which seek sets and read advances.
 */
#include "app/platform/sound_decoding.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace {

// libsndfile reads the bytes through these callbacks, as if they were a file.
struct MemoryFile {
    // Refers to the caller's array without copying, so the array must outlive this object.
    const QByteArray& bytes;
    sf_count_t position = 0;
};

sf_count_t length(void* file)
{
    return static_cast<MemoryFile*>(file)->bytes.size();
}

sf_count_t seek(sf_count_t offset, int whence, void* file)
{
    auto* memory = static_cast<MemoryFile*>(file);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? memory->position
                                                 : memory->bytes.size();
    // The position stays between 0 and the size, which keeps the remaining count in read from
    // going negative. With 100 bytes, 10 back from the end gives 90, and 20 past the end gives
    // 100.
    memory->position = std::clamp<sf_count_t>(base + offset, 0, memory->bytes.size());
    return memory->position;
}

sf_count_t read(void* destination, sf_count_t count, void* file)
{
    auto* memory = static_cast<MemoryFile*>(file);
    const sf_count_t available = memory->bytes.size() - memory->position;
    // At position 90 of 100, a request for 40 bytes gets 10 and the next one gets 0, which marks
    // the end of the file.
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(destination, memory->bytes.constData() + memory->position,
                static_cast<size_t>(taken));
    memory->position += taken;
    return taken;
}

sf_count_t write(const void* /*source*/, sf_count_t /*count*/, void* /*file*/)
{
    // The file is opened with SFM_READ, so there is nothing to write.
    return 0;
}

sf_count_t tell(void* file)
{
    return static_cast<MemoryFile*>(file)->position;
}

}  // namespace

std::shared_ptr<const DecodedSound> decodeSound(const QByteArray& bytes)
{
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    MemoryFile memory{bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (file == nullptr) {
        return nullptr;
    }
    auto sound = std::make_shared<DecodedSound>();
    sound->rate = info.samplerate;
    sound->channels = info.channels;
    if (info.frames > 0 && info.channels > 0) {
        // Three stereo frames need room for six samples.
        sound->samples.resize(static_cast<size_t>(info.frames) *
                              static_cast<size_t>(info.channels));
        const sf_count_t frames = sf_readf_short(file, sound->samples.data(), info.frames);
        // Fewer frames may be read than the header announced; the unread tail is cut so that it
        // does not play as silence.
        sound->samples.resize(static_cast<size_t>(std::max<sf_count_t>(frames, 0)) *
                              static_cast<size_t>(info.channels));
    }
    sf_close(file);
    if (sound->samples.empty() || sound->rate <= 0) {
        return nullptr;
    }
    return sound;
}

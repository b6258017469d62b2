#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A sound decoded once and ready for the sound server: interleaved 16-bit samples.
struct DecodedSound {
    int rate = 0;      // frames per second
    int channels = 0;  // samples per frame
    std::vector<int16_t> samples;
};

// Where the sound bank sends what it plays. One sound at a time: a new one cuts off the one
// playing. play() returns at once; a missing sound server only means silence.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(std::shared_ptr<const DecodedSound> sound) = 0;
};

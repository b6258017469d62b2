// Sound files are decoded into the 16-bit samples the sound server is given, whatever their
// sample width and channel count; what is no sound, or holds no frames, decodes to nothing.
#include "app/platform/sound_decoding.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A RIFF/WAVE file of PCM samples, each sample given as bytes of the stated width.
QByteArray waveFile(int rate, int channels, int bitsPerSample, const QByteArray& data)
{
    const auto u32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const auto u16 = [](quint16 value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const int frameBytes = channels * bitsPerSample / 8;
    const QByteArray format =
        u16(1) + u16(static_cast<quint16>(channels)) + u32(static_cast<quint32>(rate)) +
        u32(static_cast<quint32>(rate * frameBytes)) + u16(static_cast<quint16>(frameBytes)) +
        u16(static_cast<quint16>(bitsPerSample));
    const QByteArray body = "WAVE" + QByteArray("fmt ") + u32(16) + format + "data" +
                            u32(static_cast<quint32>(data.size())) + data;
    return "RIFF" + u32(static_cast<quint32>(body.size())) + body;
}

struct DecodeCase {
    const char* label;
    QByteArray bytes;
    int rate;  // 0: nothing decodes
    int channels;
    std::vector<int16_t> samples;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << "a file of " << c.bytes.size() << " bytes";
}

class SoundDecodingTest : public testing::TestWithParam<DecodeCase> {};

}  // namespace

TEST_P(SoundDecodingTest, GivesSixteenBitSamplesOrNothing)
{
    const DecodeCase& c = GetParam();
    const std::shared_ptr<const DecodedSound> sound = decodeSound(c.bytes);
    if (c.rate == 0) {
        EXPECT_EQ(sound, nullptr);
        return;
    }
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->rate, c.rate);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->samples, c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SoundDecodingTest,
    testing::ValuesIn(std::vector<DecodeCase>{
        // 16-bit little-endian samples 1000, -1000, 32767 come through unchanged.
        {"SixteenBitMono",
         waveFile(22050, 1, 16, QByteArray::fromHex("e80318fcff7f")),
         22050,
         1,
         {1000, -1000, 32767}},
        // Unsigned 8-bit samples: 128 is silence, 255 the top, 0 the bottom.
        {"EightBitStereo",
         waveFile(8000, 2, 8, QByteArray::fromHex("80ff0080")),
         8000,
         2,
         {0, 32512, -32768, 0}},
        {"NoFrames", waveFile(22050, 1, 16, {}), 0, 0, {}},
        {"Empty", QByteArray(), 0, 0, {}},
        {"NotASound", QByteArray("RIFF....WAVEfmt this is text"), 0, 0, {}},
        {"CutOffHeader", waveFile(22050, 1, 16, QByteArray::fromHex("e803")).left(20), 0, 0, {}},
    }),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.label); });

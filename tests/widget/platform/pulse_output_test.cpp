// Sounds reach a real sound server: a PulseAudio of this test alone with a null sink, whose
// monitor is recorded. What is asserted is what was heard, never how fast.
#include "app/platform/pulse_output.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Samples a second that parec is told to deliver, in mono, so a count of recorded samples is also
// a length of time: recordRate * 4 / 10 is 3200 samples, or 0.4 s.
constexpr int recordRate = 8000;

// A square wave of a low pitch, so that its level survives resampling on the server.
std::shared_ptr<const DecodedSound> tone(double seconds, int16_t level, int rate = recordRate,
                                         int channels = 1)
{
    auto sound = std::make_shared<DecodedSound>();
    sound->rate = rate;
    sound->channels = channels;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        // The sign flips every rate / 200 frames, 40 at 8000 and 220 at 44100, so a full wave
        // lasts 10 ms at either rate. The rate must be at least 200, or the divisor becomes zero.
        const int16_t value = (i / (rate / 200)) % 2 == 0 ? level : static_cast<int16_t>(-level);
        // A frame holds the same value once for each channel, so a stereo tone mixed down to the
        // mono recording keeps its level.
        sound->samples.insert(sound->samples.end(), static_cast<size_t>(channels), value);
    }
    return sound;
}

// The condition is tried before the clock is looked at, so it runs at least once. A slow
// condition, such as one that starts pactl, can overrun timeoutMs.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

class PulseOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString socket = m_dir.filePath(QStringLiteral("native"));
        m_address = QStringLiteral("unix:") + socket;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Pointing the runtime and home folders into the temporary one keeps the server away from
        // the sockets and settings of whoever runs the test.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("HOME"), m_dir.path());
        m_server.setProcessEnvironment(env);
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm"),
                        QStringLiteral("--load=module-null-sink sink_name=heard"),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 "
                                       "socket=") +
                            socket});
        ASSERT_TRUE(m_server.waitForStarted()) << "pulseaudio (Debian: pulseaudio) is needed";
        // A started process need not be listening yet, so pactl is asked until the socket answers.
        ASSERT_TRUE(
            waitUntil([this] { return pactl({QStringLiteral("info")}).has_value(); }, 15000))
            << "the test's PulseAudio did not answer";
        // PulseOutput is given no address; the client library takes it from this variable, which
        // therefore has to be set before output() is first called.
        qputenv("PULSE_SERVER", m_address.toUtf8());

        m_recorder.setProcessEnvironment(env);
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--server=") + m_address,
                          QStringLiteral("--device=heard.monitor"), QStringLiteral("--raw"),
                          QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                          QStringLiteral("--rate=") + QString::number(recordRate)});
        ASSERT_TRUE(m_recorder.waitForStarted());
        // The monitor of a null sink delivers silence too, so 800 samples show that the recorder
        // is attached before a test plays something it could miss.
        ASSERT_TRUE(waitUntil([this] { return heard().size() >= recordRate / 10; }, 15000))
            << "nothing was recorded from the null sink";
    }

    void TearDown() override
    {
        // The output goes first, while the server it talks to is still running.
        m_output.reset();
        qunsetenv("PULSE_SERVER");
        for (QProcess* process : {&m_recorder, &m_server}) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    std::optional<QString> pactl(const QStringList& arguments)
    {
        // The address is passed explicitly because SetUp() calls this before PULSE_SERVER is set.
        QProcess tool;
        tool.start(QStringLiteral("pactl"),
                   QStringList{QStringLiteral("--server=") + m_address} + arguments);
        if (!tool.waitForFinished(10000) || tool.exitCode() != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // Every sample recorded so far.
    const std::vector<int16_t>& heard()
    {
        // Waits up to 50 ms for new bytes and carries on without them, so callers have to poll.
        m_recorder.waitForReadyRead(50);
        m_raw += m_recorder.readAllStandardOutput();
        const auto* begin = reinterpret_cast<const int16_t*>(m_raw.constData());
        // The whole recording is converted again because a read may end inside a sample: 5 bytes
        // give 2 samples, and the fifth byte waits for its other half. The next call overwrites
        // the vector that the returned reference names.
        m_samples.assign(begin, begin + m_raw.size() / 2);
        return m_samples;
    }

    // Recorded samples whose level lies in [low, high].
    int samplesAtLevel(int low, int high)
    {
        int count = 0;
        for (const int16_t sample : heard()) {
            const int level = std::abs(static_cast<int>(sample));
            count += level >= low && level <= high ? 1 : 0;
        }
        return count;
    }

    PulseOutput& output()
    {
        if (m_output == nullptr) {
            m_output = std::make_unique<PulseOutput>();
        }
        return *m_output;
    }

    int streamsOnServer()
    {
        // A failed query gives -1, so it can pass neither for one open stream nor for none.
        const std::optional<QString> list =
            pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        return list ? static_cast<int>(list->split(QLatin1Char('\n'), Qt::SkipEmptyParts).size())
                    : -1;
    }

private:
    QTemporaryDir m_dir;
    QString m_address;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_raw;
    std::vector<int16_t> m_samples;
    std::unique_ptr<PulseOutput> m_output;
};

}  // namespace

TEST_F(PulseOutputTest, ASoundIsHeardWholeAndSoundsOfAnotherFormatFollow)
{
    output().play(tone(0.5, 12000));
    EXPECT_TRUE(
        waitUntil([this] { return samplesAtLevel(9000, 15000) >= recordRate * 4 / 10; }, 10000))
        << "the first sound was not heard";

    // These 22050 stereo frames come back as about 4000 mono samples. The band around 24000 does
    // not overlap the one used above, so the first tone cannot be counted here.
    output().play(tone(0.5, 24000, 44100, 2));
    EXPECT_TRUE(
        waitUntil([this] { return samplesAtLevel(20000, 28000) >= recordRate * 4 / 10; }, 10000))
        << "the stereo sound at another rate was not heard";
}

TEST_F(PulseOutputTest, ANewSoundCutsOffTheOnePlaying)
{
    output().play(tone(4.0, 6000));
    output().play(tone(0.3, 24000));
    ASSERT_TRUE(waitUntil([this] { return samplesAtLevel(20000, 28000) >= recordRate / 5; }, 10000))
        << "the second sound was not heard";
    // Long enough for the whole first sound to have been heard, had it gone on.
    const size_t enough = heard().size() + 4 * recordRate;
    ASSERT_TRUE(waitUntil([&] { return heard().size() >= enough; }, 20000));
    // Cut off, the first tone may still leave a little at its start; played whole it would give
    // about 32000 samples, four times this limit.
    EXPECT_LT(samplesAtLevel(4000, 8000), recordRate) << "the first sound played on";
}

TEST_F(PulseOutputTest, TheStreamIsClosedWhenNoSoundFollows)
{
    output().play(tone(1.0, 12000));
    // The stream has to be seen open first, or the wait for zero would succeed before it had been
    // created.
    ASSERT_TRUE(waitUntil([this] { return streamsOnServer() == 1; }, 10000));
    EXPECT_TRUE(waitUntil([this] { return streamsOnServer() == 0; },
                          static_cast<int>(PulseOutput::idleBeforeClosing.count()) * 1000 + 15000))
        << "an idle output keeps its stream open";
}

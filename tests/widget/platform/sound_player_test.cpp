// The sound player hands cues to a thread of its own: the screens never wait for the sound
// libraries to load or a cue to decode, and the cues still play in the order asked.
#include "app/platform/sound_player.h"

#include "app/platform/sound_decoding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

// The sounds go into a vector of the caller's, because the output itself disappears into the bank
// and the player. The vector has to outlive both.
class RecordingOutput : public SoundOutput {
public:
    explicit RecordingOutput(std::vector<std::shared_ptr<const DecodedSound>>& played)
        : m_played(played)
    {
    }
    void play(std::shared_ptr<const DecodedSound> sound) override { m_played.push_back(sound); }

private:
    std::vector<std::shared_ptr<const DecodedSound>>& m_played;
};

// A bank maker that, like loading the sound libraries, takes its time: it waits until the
// test lets it go on.
struct SlowBankMaker {
    std::promise<void> goOn;
    // Built from goOn, which must therefore be declared above it. A promise takes its value once,
    // so a test calls set_value() a single time.
    std::shared_future<void> released{goOn.get_future().share()};
    // The counter and the flag are atomic because the sound thread writes them while the test
    // reads them. The played vector has no such protection: read it only when no cue can be
    // playing.
    std::atomic<int> calls{0};
    std::atomic<bool> onCallersThread{false};
    std::thread::id callersThread = std::this_thread::get_id();
    std::vector<std::shared_ptr<const DecodedSound>> played;
    bool makesBank = true;

    SoundPlayer::BankMaker maker()
    {
        // The lambda holds this object by pointer, so the tests declare the maker before the
        // player and it is destroyed after it.
        return [this]() -> std::unique_ptr<SoundBank> {
            ++calls;
            onCallersThread = std::this_thread::get_id() == callersThread;
            // The wait is bounded so that a play() which made the bank on the caller's thread
            // would fail the test after 10 s instead of blocking it for good.
            released.wait_for(10s);
            if (!makesBank) {
                return nullptr;
            }
            return std::make_unique<SoundBank>(std::make_unique<RecordingOutput>(played),
                                               decodeSound);
        };
    }
};

// Compares contents, since the reference bank decodes its own copies and their pointers differ
// from the played ones.
bool sameSound(const DecodedSound& a, const DecodedSound& b)
{
    return a.rate == b.rate && a.channels == b.channels && a.samples == b.samples;
}

}  // namespace

TEST(SoundPlayerTest, CuesReturnAtOnceAndPlayInOrderOnTheSoundThread)
{
    SlowBankMaker slow;
    SoundPlayer player(slow.maker());
    EXPECT_EQ(slow.calls, 0) << "nothing is loaded before the first cue";

    const auto before = std::chrono::steady_clock::now();
    player.play(QStringLiteral("J0074827"));
    player.play(QStringLiteral("click2"));
    player.play(QStringLiteral("нет такого звука"));
    // Half of the maker's 10 s wait: a play() that waited for the bank would go well past it, and
    // a merely slow machine should not.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s)
        << "play() waited for the bank to be made";
    slow.goOn.set_value();
    player.waitUntilPlayed();

    EXPECT_EQ(slow.calls, 1);
    EXPECT_FALSE(slow.onCallersThread);
    std::vector<std::shared_ptr<const DecodedSound>> unused;
    SoundBank reference(std::make_unique<RecordingOutput>(unused), decodeSound);
    ASSERT_EQ(slow.played.size(), 3U);
    EXPECT_TRUE(sameSound(*slow.played[0], *reference.soundFor(QStringLiteral("J0074827"))));
    EXPECT_TRUE(sameSound(*slow.played[1], *reference.soundFor(QStringLiteral("click2"))));
    EXPECT_TRUE(
        sameSound(*slow.played[2], *reference.soundFor(QStringLiteral("нет такого звука"))));
}

TEST(SoundPlayerTest, WithoutABankCuesAreDroppedAndTheBankIsNotTriedAgain)
{
    SlowBankMaker slow;
    slow.makesBank = false;
    slow.goOn.set_value();
    SoundPlayer player(slow.maker());
    for (int i = 0; i < 3; ++i) {
        player.play(QStringLiteral("error"));
        // Waiting after each cue lets the failed attempt finish before the next one is asked for,
        // so a second attempt would show in the count.
        player.waitUntilPlayed();
    }
    EXPECT_EQ(slow.calls, 1);
    EXPECT_TRUE(slow.played.empty());
}

TEST(SoundPlayerTest, EndingWithCuesWaitingDropsThemAndEndsTheThread)
{
    SlowBankMaker slow;
    std::thread release;
    {
        SoundPlayer player(slow.maker());
        for (int i = 0; i < 5; ++i) {
            player.play(QStringLiteral("click2"));
        }
        // The release comes from another thread because this one is about to sit in the player's
        // destructor, while the maker may still be waiting.
        release = std::thread([&slow] {
            std::this_thread::sleep_for(50ms);
            slow.goOn.set_value();
        });
    }  // the destructor returns only once the sound thread has ended
    // The thread uses slow by reference and has to be joined before slow goes away.
    release.join();
    // One cue may already have been taken up when the end came; the other four must not be played.
    EXPECT_LE(slow.played.size(), 1U) << "cues that had not begun were played at the end";
}

TEST(SoundPlayerTest, HeldCuesWaitWithoutLoadingAndPlayInOrderOnceStarted)
{
    SlowBankMaker slow;
    slow.goOn.set_value();
    SoundPlayer player(slow.maker());
    player.holdUntilStarted();
    player.play(QStringLiteral("J0074827"));
    player.play(QStringLiteral("click2"));
    // Nothing signals that a load did not happen, so the sound thread is given a moment in which a
    // wrong one would show.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(slow.calls, 0) << "the sound libraries were loaded during the start";
    EXPECT_TRUE(slow.played.empty());

    player.started();
    player.waitUntilPlayed();
    EXPECT_EQ(slow.calls, 1);
    ASSERT_EQ(slow.played.size(), 2U);
    std::vector<std::shared_ptr<const DecodedSound>> unused;
    SoundBank reference(std::make_unique<RecordingOutput>(unused), decodeSound);
    EXPECT_TRUE(sameSound(*slow.played[0], *reference.soundFor(QStringLiteral("J0074827"))));
    EXPECT_TRUE(sameSound(*slow.played[1], *reference.soundFor(QStringLiteral("click2"))));
}

// A pupil hammering the keyboard cannot break the trainer: on each of its ten screens a storm
// of random key events through Qt's real key path, with the rules checked after every burst.
#include "key_storm.h"

#include <qpa/qwindowsysteminterface.h>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

constexpr int stormEvents = 100'000;

struct StormCase {
    ScreenId screen;
    const char* name;  // for the test's name, which must be ASCII
    unsigned seed;
};

// A fixed seed per screen, so that a failure can be replayed; TAPOTOP_STORM_SEED tries another.
const std::vector<StormCase> stormCases{
    {ScreenId::Титул, "Title", 1101}, {ScreenId::Справка, "Help", 1102},
    {ScreenId::Рез, "Results", 1103}, {ScreenId::Рус1, "Rus1", 1104},
    {ScreenId::Рус2, "Rus2", 1105},   {ScreenId::Рус4, "Rus4", 1106},
    {ScreenId::Рус5, "Rus5", 1107},   {ScreenId::Анг1, "Ang1", 1108},
    {ScreenId::Анг2, "Ang2", 1109},   {ScreenId::Анг4, "Ang4", 1110},
};

void PrintTo(const StormCase& stormCase, std::ostream* out)
{
    *out << stormCase.name;
}

class KeyStormTest : public testing::TestWithParam<StormCase> {
protected:
    // Keys go in where the display's platform plugin puts them and are handled at once, as
    // they would be by the time the next one arrives from the X server.
    void SetUp() override { QWindowSystemInterface::setSynchronousWindowSystemEvents(true); }
    void TearDown() override { QWindowSystemInterface::setSynchronousWindowSystemEvents(false); }

    static unsigned seed()
    {
        bool given = false;
        const unsigned chosen = qEnvironmentVariableIntValue("TAPOTOP_STORM_SEED", &given);
        return given ? chosen : GetParam().seed;
    }
};

TEST_P(KeyStormTest, NoKeyBreaksTheTrainer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KeyStorm storm(GetParam().screen, seed(), folder.filePath(QStringLiteral("Трен.txt")));
    storm.run(stormEvents);
    std::cout << storm.summary().toStdString() << std::endl;
    // A storm whose keys went nowhere would prove nothing.
    EXPECT_GT(storm.keyEventsHeard(), storm.eventsSent() / 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyStormTest, testing::ValuesIn(stormCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

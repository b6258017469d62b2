// The sound bank finds every cue among the program's resources, falls back to a file and then
// to the default cue, decodes each cue once, and hands what it plays to its output in order;
// the output to the sound server is tested in pulse_output_test.cpp.
#include "app/platform/sound_bank.h"
#include "app/platform/sound_decoding.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// These tests drive the bank through three routes: sourceFor turns a name into a URL, soundFor
// returns the decoded sound, and play passes that sound to the output. Lookup is static, so the
// cue and source tests need no bank; the decoding and playing tests use a fixture whose output
// records instead of sounding. Many checks compare shared pointers rather than samples, because an
// equal address shows that a stored sound was reused and not decoded again.
const QUrl defaultCue(QStringLiteral("qrc:/sounds/default.wav"));

// The resources live in a static library: reading them proves they were linked in.
QByteArray resourceBytes(const QUrl& url)
{
    QFile file(QLatin1Char(':') + url.path());
    // A resource that is missing gives an empty array, which isWave rejects, so the test reports
    // it as a failed expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isWave(const QByteArray& bytes)
{
    // The plain PCM header takes 12 + 24 + 8 = 44 bytes, so a longer file has something after it.
    // WAVE stands at offset 8, behind RIFF and a four-byte size.
    return bytes.size() > 44 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

// Keeps what the bank hands over instead of playing it.
class RecordingOutput : public SoundOutput {
public:
    void play(std::shared_ptr<const DecodedSound> sound) override { played.push_back(sound); }
    // Holding the pointers keeps the played sounds alive, so a later sound cannot reuse an address
    // and look like the same one.
    std::vector<std::shared_ptr<const DecodedSound>> played;
};

class SoundBankTest : public testing::Test {
protected:
    SoundBankTest()
    {
        auto recording = std::make_unique<RecordingOutput>();
        // The pointer is taken before the move, which leaves recording null. It stays usable only
        // while the bank keeps the output.
        output = recording.get();
        bank = std::make_unique<SoundBank>(std::move(recording), decodeSound);
    }

    RecordingOutput* output = nullptr;
    std::unique_ptr<SoundBank> bank;
};

}  // namespace

TEST(SoundBankCuesTest, EveryCueAndTheDefaultAreWaveResourcesOfTheProgram)
{
    const QStringList names = SoundBank::cueNames();
    for (const char* cue : {"J0074827", "click2", "это подойдёт", "Windows XP - стандартный звук",
                            "error", "SUCCESS", "FANFAR08", "спасибо", "beep"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(cue))) << cue;
    }
    for (const QString& name : names) {
        const QUrl source = SoundBank::sourceFor(name);
        EXPECT_EQ(source.scheme(), QStringLiteral("qrc")) << name.toStdString();
        // Without this check a cue lacking its own resource would pass, since the default it falls
        // back to is a wave file too.
        EXPECT_NE(source, defaultCue) << name.toStdString();
        EXPECT_TRUE(isWave(resourceBytes(source))) << name.toStdString();
    }
    EXPECT_TRUE(isWave(resourceBytes(defaultCue)));
}

struct SourceCase {
    const char* label;
    const char* name;      // "{dir}" stands for a folder holding "ding.wav" and "notes.txt"
    const char* expected;  // a file in that folder, or "default"
};

void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << "sound \"" << c.name << '"';
}

class SoundBankSourceTest : public testing::TestWithParam<SourceCase> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body; an ASSERT could not be
        // used in a constructor.
        ASSERT_TRUE(m_dir.isValid());
        for (const char* file : {"ding.wav", "notes.txt"}) {
            QFile f(m_dir.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Four bytes are no playable sound, so these cases show that a source is chosen
            // without decoding it. Leaving the loop body closes the file and writes it out.
            f.write("RIFF");
        }
    }
    QString inDir(const char* text) const
    {
        return QString::fromUtf8(text).replace(QStringLiteral("{dir}"), m_dir.path());
    }
    QTemporaryDir m_dir;
};

TEST_P(SoundBankSourceTest, NameThatIsNoCueIsTriedAsAFileThenGetsTheDefault)
{
    const SourceCase& c = GetParam();
    // For example, "{dir}/ding" expects the URL of ding.wav in the temporary folder, while "{dir}"
    // itself expects the default although the folder exists.
    const QUrl expected =
        QString::fromLatin1(c.expected) == QStringLiteral("default")
            ? defaultCue
            : QUrl::fromLocalFile(m_dir.filePath(QString::fromLatin1(c.expected)));
    EXPECT_EQ(SoundBank::sourceFor(inDir(c.name)), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, SoundBankSourceTest,
                         testing::ValuesIn(std::vector<SourceCase>{
                             {"UnknownName", "нет такого звука", "default"},
                             {"Empty", "", "default"},
                             {"CueNameInOtherCase", "Success", "default"},
                             {"FileByPath", "{dir}/ding.wav", "ding.wav"},
                             {"FileWithoutWavEnding", "{dir}/ding", "ding.wav"},
                             {"AnyExistingFileIsTried", "{dir}/notes.txt", "notes.txt"},
                             {"MissingFile", "{dir}/gone.wav", "default"},
                             {"Folder", "{dir}", "default"},
                         }),
                         [](const testing::TestParamInfo<SourceCase>& info) {
                             // Test names may hold only ASCII letters, digits and underscores, so
                             // the label is used and not the sound's name.
                             return std::string(info.param.label);
                         });

TEST_F(SoundBankTest, EveryCueAndTheDefaultDecodeToSamples)
{
    QStringList names = SoundBank::cueNames();
    // A name that is no cue brings the default into the same loop.
    names << QStringLiteral("нет такого звука");
    for (const QString& name : names) {
        const std::shared_ptr<const DecodedSound> sound = bank->soundFor(name);
        ASSERT_NE(sound, nullptr) << name.toStdString();
        EXPECT_GT(sound->rate, 0) << name.toStdString();
        EXPECT_GE(sound->channels, 1) << name.toStdString();
        EXPECT_FALSE(sound->samples.empty()) << name.toStdString();
    }
}

TEST_F(SoundBankTest, ACueIsDecodedOnceAndAnUnknownNameGetsTheDefaultCue)
{
    const auto jingle = bank->soundFor(QStringLiteral("J0074827"));
    EXPECT_EQ(bank->soundFor(QStringLiteral("J0074827")), jingle);
    EXPECT_NE(bank->soundFor(QStringLiteral("click2")), jingle);
    // Two different unknown names must share one decoded default, not get a copy each.
    EXPECT_EQ(bank->soundFor(QStringLiteral("нет такого звука")),
              bank->soundFor(QStringLiteral("тоже нет")));
}

TEST_F(SoundBankTest, PlayHandsEachNamedSoundToTheOutputInTurn)
{
    bank->play(QStringLiteral("J0074827"));
    bank->play(QStringLiteral("click2"));
    bank->play(QStringLiteral("нет такого звука"));
    bank->play(SoundBank::beepCue);
    // Asking again after playing gives the same pointers only if play and soundFor share their
    // decoded cues.
    const std::vector<std::shared_ptr<const DecodedSound>> expected{
        bank->soundFor(QStringLiteral("J0074827")), bank->soundFor(QStringLiteral("click2")),
        bank->soundFor(QStringLiteral("нет такого звука")), bank->soundFor(SoundBank::beepCue)};
    EXPECT_EQ(output->played, expected);
}

TEST_F(SoundBankTest, AFileIsReadAtEveryPlayAndOneThatIsNoSoundGetsTheDefaultCue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ding.wav"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/sounds/beep.wav"), file));
    bank->play(dir.filePath(QStringLiteral("ding")));

    // QFile::copy refuses to overwrite, so the old file has to go first. The path stays the same,
    // and a sound remembered by path would play the beep again.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/sounds/click2.wav"), file));
    bank->play(file);

    QFile broken(dir.filePath(QStringLiteral("broken.wav")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // RIFF and WAVE are in their places but no format or data chunk follows, so a glance at the
    // header alone would accept this file.
    broken.write("RIFF....WAVEnot a sound at all");
    // Closing flushes the buffered bytes to disk before the bank reads them.
    broken.close();
    bank->play(broken.fileName());

    // Fatal, because the lines below index three entries.
    ASSERT_EQ(output->played.size(), 3u);
    // A sound read from a file is a separate object from the cue, so samples are compared; the
    // fallback below is the shared default and is compared by pointer.
    EXPECT_EQ(output->played[0]->samples, bank->soundFor(SoundBank::beepCue)->samples);
    EXPECT_EQ(output->played[1]->samples, bank->soundFor(QStringLiteral("click2"))->samples);
    EXPECT_EQ(output->played[2], bank->soundFor(QStringLiteral("нет такого звука")));
}

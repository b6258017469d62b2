// The sound bank finds every cue among the program's resources, falls back to a file and then
// to the default cue, and plays one cue at a time; audio output itself is not asserted (the
// tests may run without an audio device).
#include "app/platform/sound_bank.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QUrl defaultCue(QStringLiteral("qrc:/sounds/default.wav"));

// The resources live in a static library: reading them proves they were linked in.
QByteArray resourceBytes(const QUrl& url)
{
    QFile file(QLatin1Char(':') + url.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isWave(const QByteArray& bytes)
{
    return bytes.size() > 44 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

// Qt's sample loader leaks what it was reading when an effect goes away in the middle of
// loading, so these tests let loading finish before the bank or a replaced effect goes.
class SoundBankTest : public testing::Test {
protected:
    void waitUntilLoaded()
    {
        const QDeadlineTimer deadline(5000);
        while (bank.loading() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        EXPECT_FALSE(bank.loading());
    }
    void TearDown() override { waitUntilLoaded(); }

    SoundBank bank;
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

class SoundBankSourceTest : public testing::TestWithParam<SourceCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* file : {"ding.wav", "notes.txt"}) {
            QFile f(m_dir.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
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
                             return std::string(info.param.label);
                         });

TEST_F(SoundBankTest, ANewCueCutsOffTheOnePlaying)
{
    bank.play(QStringLiteral("J0074827"));
    const QSoundEffect* jingle = bank.current();
    ASSERT_NE(jingle, nullptr);
    EXPECT_EQ(jingle->source(), SoundBank::sourceFor(QStringLiteral("J0074827")));

    bank.play(QStringLiteral("click2"));
    EXPECT_FALSE(jingle->isPlaying());
    EXPECT_EQ(bank.current()->source(), SoundBank::sourceFor(QStringLiteral("click2")));

    bank.play(QStringLiteral("нет такого звука"));
    EXPECT_EQ(bank.current()->source(), defaultCue);
}

TEST_F(SoundBankTest, PlaysAFileByPathAndTheNextFileReplacesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"one.wav", "two.wav"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/sounds/beep.wav"),
                                dir.filePath(QString::fromLatin1(name))));
    }
    bank.play(dir.filePath(QStringLiteral("one.wav")));
    EXPECT_EQ(bank.current()->source(),
              QUrl::fromLocalFile(dir.filePath(QStringLiteral("one.wav"))));
    waitUntilLoaded();
    bank.play(dir.filePath(QStringLiteral("two")));
    EXPECT_EQ(bank.current()->source(),
              QUrl::fromLocalFile(dir.filePath(QStringLiteral("two.wav"))));
    waitUntilLoaded();
    bank.play(QStringLiteral("error"));
    EXPECT_EQ(bank.current()->source(), SoundBank::sourceFor(QStringLiteral("error")));
}

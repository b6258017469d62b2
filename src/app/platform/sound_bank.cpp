#include "app/platform/sound_bank.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

struct Cue {
    const char* name;  // UTF-8, as the screens name it
    const char* file;  // in the "sounds" resource
};

// The resource files have ASCII names so that every tool along the build can handle them.
constexpr std::array cues{
    Cue{"J0074827", "j0074827.wav"},
    Cue{"click2", "click2.wav"},
    Cue{"это подойдёт", "eto_podoidyot.wav"},
    Cue{"Windows XP - стандартный звук", "windows_xp_default.wav"},
    Cue{"error", "error.wav"},
    Cue{"SUCCESS", "success.wav"},
    Cue{"FANFAR08", "fanfar08.wav"},
    Cue{"спасибо", "spasibo.wav"},
    Cue{"beep", "beep.wav"},
};

const QUrl defaultCue(QStringLiteral("qrc:/sounds/default.wav"));

QUrl resourceOf(const char* file)
{
    return QUrl(QStringLiteral("qrc:/sounds/") + QLatin1String(file));
}

// A sound file named by its path, as given or with the ".wav" a cue file usually has.
QString soundFileAt(const QString& name)
{
    if (name.isEmpty()) {
        return {};
    }
    for (const QString& candidate : {name, name + QStringLiteral(".wav")}) {
        if (QFileInfo(candidate).isFile()) {
            return QFileInfo(candidate).absoluteFilePath();
        }
    }
    return {};
}

QByteArray bytesAt(const QUrl& source)
{
    QFile file(source.isLocalFile() ? source.toLocalFile() : QLatin1Char(':') + source.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

const QString SoundBank::beepCue = QStringLiteral("beep");

SoundBank::SoundBank(std::unique_ptr<SoundOutput> output, Decoder decode)
    : m_output(std::move(output)), m_decode(decode)
{
}

QStringList SoundBank::cueNames()
{
    QStringList names;
    for (const Cue& cue : cues) {
        names << QString::fromUtf8(cue.name);
    }
    return names;
}

QUrl SoundBank::sourceFor(const QString& name)
{
    for (const Cue& cue : cues) {
        if (name == QString::fromUtf8(cue.name)) {
            return resourceOf(cue.file);
        }
    }
    const QString file = soundFileAt(name);
    return file.isEmpty() ? defaultCue : QUrl::fromLocalFile(file);
}

void SoundBank::play(const QString& name)
{
    m_output->play(soundFor(name));
}

std::shared_ptr<const DecodedSound> SoundBank::soundFor(const QString& name)
{
    const QUrl source = sourceFor(name);
    if (!source.isLocalFile()) {
        return cue(source);
    }
    // A file may change between two plays, so it is read every time.
    if (std::shared_ptr<const DecodedSound> sound = m_decode(bytesAt(source))) {
        return sound;
    }
    return cue(defaultCue);
}

std::shared_ptr<const DecodedSound> SoundBank::cue(const QUrl& resource)
{
    auto found = m_cues.find(resource);
    if (found == m_cues.end()) {
        found = m_cues.emplace(resource, m_decode(bytesAt(resource))).first;
    }
    return found->second;
}

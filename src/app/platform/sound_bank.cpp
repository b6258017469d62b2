#include "app/platform/sound_bank.h"

#include <QFileInfo>
#include <QSoundEffect>

#include <algorithm>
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

std::unique_ptr<QSoundEffect> effectOf(const QUrl& source)
{
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(source);
    return effect;
}

}  // namespace

const QString SoundBank::beepCue = QStringLiteral("beep");

SoundBank::SoundBank()
{
    for (const Cue& cue : cues) {
        m_cues.emplace(QString::fromUtf8(cue.name), effectOf(resourceOf(cue.file)));
    }
    m_cues.emplace(QString(), effectOf(defaultCue));
}

SoundBank::~SoundBank() = default;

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

bool SoundBank::loading() const
{
    const auto isLoading = [](const QSoundEffect* effect) {
        return effect != nullptr && effect->status() == QSoundEffect::Loading;
    };
    return isLoading(m_file.get()) ||
           std::any_of(m_cues.begin(), m_cues.end(),
                       [&](const auto& cue) { return isLoading(cue.second.get()); });
}

void SoundBank::play(const QString& name)
{
    QSoundEffect* next = effectFor(name);
    if (m_current != nullptr) {
        m_current->stop();
    }
    m_current = next;
    m_current->play();
}

QSoundEffect* SoundBank::effectFor(const QString& name)
{
    if (const auto cue = m_cues.find(name); cue != m_cues.end() && !name.isEmpty()) {
        return cue->second.get();
    }
    const QUrl source = sourceFor(name);
    if (!source.isLocalFile()) {
        return m_cues.at(QString()).get();
    }
    if (m_file == nullptr || m_file->source() != source) {
        if (m_current == m_file.get()) {
            m_current = nullptr;
        }
        m_file = effectOf(source);
    }
    return m_file.get();
}

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>

class QSoundEffect;

// The sound cues of the trainer, each preloaded once so that a cue starts without delay.
// Playing a cue cuts off the one playing. A name that is not a cue is tried as a sound file
// (as given, then with ".wav"), and otherwise the default cue plays.
//
// Without an audio device the effects stay silent; nothing here waits on them or asks whether
// one is still playing (isPlaying() may never turn false on a missing device).
class SoundBank {
public:
    // The system beep, a cue of its own: the desktop's bell is silent on many machines.
    static const QString beepCue;

    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    void play(const QString& name);

    // Every name the bank holds a cue for.
    static QStringList cueNames();
    // Where the sound for a name comes from: the cue's resource, a file, or the default cue.
    static QUrl sourceFor(const QString& name);

    // Whether a cue or file is still being read in (in the background, after it is set).
    bool loading() const;

    // The effect started last, or null before the first cue.
    const QSoundEffect* current() const { return m_current; }

private:
    QSoundEffect* effectFor(const QString& name);

    std::map<QString, std::unique_ptr<QSoundEffect>> m_cues;
    std::unique_ptr<QSoundEffect> m_file;  // the sound file played last by its path
    QSoundEffect* m_current = nullptr;
};

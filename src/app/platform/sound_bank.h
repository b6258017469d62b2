#pragma once

#include "app/platform/sound_output.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>

// The sound cues of the trainer. Each cue is read from the resources and decoded the first
// time it plays, and kept for the next time; nothing is loaded before a cue is wanted, so the
// start of the program pays only for its own jingle. Playing a cue cuts off the one playing.
// A name that is not a cue is tried as a sound file (as given, then with ".wav"), and
// otherwise, or when that file is no sound, the default cue plays.
class SoundBank {
public:
    // The system beep, a cue of its own: the desktop's bell is silent on many machines.
    static const QString beepCue;

    // Turns a sound file's bytes into samples; null for bytes that are no sound.
    using Decoder = std::shared_ptr<const DecodedSound> (*)(const QByteArray& bytes);

    SoundBank(std::unique_ptr<SoundOutput> output, Decoder decode);

    void play(const QString& name);

    // Every name the bank holds a cue for.
    static QStringList cueNames();
    // Where the sound for a name comes from: the cue's resource, a file, or the default cue.
    static QUrl sourceFor(const QString& name);

    // The sound a name plays: decoded from its source, or the default cue's.
    std::shared_ptr<const DecodedSound> soundFor(const QString& name);

private:
    std::shared_ptr<const DecodedSound> cue(const QUrl& resource);

    std::unique_ptr<SoundOutput> m_output;
    Decoder m_decode;
    std::map<QUrl, std::shared_ptr<const DecodedSound>> m_cues;  // decoded on first use
};

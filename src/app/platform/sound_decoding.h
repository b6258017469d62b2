#pragma once

#include "app/platform/sound_output.h"

#include <QByteArray>

#include <memory>

// Decodes a sound file held in memory (WAV and the other formats libsndfile reads) into
// 16-bit samples. Null for bytes that are no sound or hold no frames.
std::shared_ptr<const DecodedSound> decodeSound(const QByteArray& bytes);

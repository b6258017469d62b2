#pragma once

#include "app/platform/sound_output.h"
#include "core/platform.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

// The services the trainer loads only when it first plays a sound or prints: the sound
// server's client, the sound file decoder and Qt's printing, with the dozen libraries behind
// them. They live in a module of their own (tapotop-services.so) so that none of those
// libraries is loaded, relocated and initialised before the title's first frame.
struct ServicesModule {
    std::shared_ptr<const DecodedSound> (*decodeSound)(const QByteArray& bytes);
    std::unique_ptr<SoundOutput> (*makeSoundOutput)();
    PrintOutcome (*printA5)(const QStringList& lines);
};

// The one symbol the module exports.
inline constexpr char servicesModuleEntry[] = "tapotop_services_module";
extern "C" const ServicesModule* tapotop_services_module();

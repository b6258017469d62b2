/*
 * Gathers the decoder, the sound output maker and the A5 printer in one constant table, whose
 * address an exported function with an unmangled name hands out.
 */
#include "app/platform/services_module.h"

#include "app/platform/a5_printer.h"
#include "app/platform/pulse_output.h"
#include "app/platform/sound_decoding.h"

namespace {

std::unique_ptr<SoundOutput> makePulseOutput()
{
    return std::make_unique<PulseOutput>();
}

const ServicesModule services{
    .decodeSound = decodeSound,
    .makeSoundOutput = makePulseOutput,
    .printA5 = a5_printer::printOnDefaultPrinter,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ServicesModule* tapotop_services_module()
{
    return &services;
}

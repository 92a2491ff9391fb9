// A sound description file's text; short clips are also synthesised.
#include <nlohmann/json.hpp>

#include "engine/audio/SoundDesc.h"
#include "engine/audio/Synth.h"
#include "engine/core/Data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kMaxSamples = 44100 * 2;  // longer clips are fine but slow to render
    try {
        const std::string text(reinterpret_cast<const char*>(data), size);
        const auto desc =
            engine::audio::ParseSound(engine::ParseJsonText(text, "f.json"), "f.json");
        if (engine::audio::SampleCount(desc) <= kMaxSamples) engine::audio::Synthesise(desc);
    } catch (const engine::DataError&) {
    }
    return 0;
}

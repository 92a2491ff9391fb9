#include "engine/audio/ClipLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/Data.h"

namespace engine::audio {

namespace fs = std::filesystem;

void ClipLibrary::Load(const fs::path& assets) {
    clips_.clear();
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(assets / "sounds", ec)) {
        if (entry.path().extension() != ".json") continue;
        SoundDesc desc = ParseSound(ReadJsonFile(entry.path()), entry.path().string());
        const size_t count = SampleCount(desc);
        clips_.emplace(entry.path().stem().string(), Entry{std::move(desc), count});
    }
}

double ClipLibrary::Seconds(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : static_cast<double>(it->second.count) / kSampleRate;
}

std::vector<float> ClipLibrary::Render(const std::string& name) const {
    return Synthesise(clips_.at(name).desc);
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine::audio

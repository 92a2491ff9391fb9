#include "engine/audio/ClipLibrary.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/Data.h"

namespace engine::audio {

namespace fs = std::filesystem;

namespace {
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

void ClipLibrary::Load(const fs::path& assets) {
    clips_.clear();
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(assets / "sounds", ec)) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json j = ReadJsonFile(entry.path());
        SoundDesc desc = ParseSound(j, entry.path().string());
        const size_t count = SampleCount(desc);
        const uint64_t key = Fnv1a(j.dump() + " synth " + std::to_string(kSynthVersion));
        clips_.emplace(entry.path().stem().string(), Entry{std::move(desc), count, key});
    }
}

double ClipLibrary::Seconds(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : static_cast<double>(it->second.count) / kSampleRate;
}

std::vector<float> ClipLibrary::Render(const std::string& name) const {
    return Synthesise(clips_.at(name).desc);
}

std::string ClipLibrary::KeptName(const std::string& name) const {
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(clips_.at(name).key));
    return name + "." + key + ".pcm";
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine::audio

#include "engine/audio/ClipLibrary.h"

#include <future>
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

void ClipLibrary::RenderAll(
    const std::function<void(const std::string&, std::vector<float>)>& take) const {
    std::vector<std::future<void>> jobs;
    for (const auto& [name, entry] : clips_) {
        const std::string* n = &name;
        const SoundDesc* d = &entry.desc;
        jobs.push_back(std::async(std::launch::async, [n, d, &take] { take(*n, Synthesise(*d)); }));
    }
    for (auto& j : jobs) j.get();
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine::audio

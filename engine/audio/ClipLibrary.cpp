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
        clips_.emplace(entry.path().stem().string(), Entry{std::move(desc), count, {}, false});
    }
}

double ClipLibrary::Seconds(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : static_cast<double>(it->second.count) / kSampleRate;
}

const std::vector<float>& ClipLibrary::Samples(const std::string& name) {
    Entry& e = clips_.at(name);
    if (!e.made) {
        e.samples = Synthesise(e.desc);
        e.made = true;
    }
    return e.samples;
}

void ClipLibrary::SynthesiseAll() {
    std::vector<std::future<void>> jobs;
    for (auto& [name, entry] : clips_) {
        if (entry.made) continue;
        Entry* e = &entry;
        jobs.push_back(std::async(std::launch::async, [e] { e->samples = Synthesise(e->desc); }));
        e->made = true;
    }
    for (auto& j : jobs) j.get();
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : clips_) out.push_back(name);
    return out;
}

}  // namespace engine::audio

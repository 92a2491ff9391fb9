/*
 * Indexes the description files by name, then parses each one once, on first use or in LoadRest,
 * which moves its name from unread_ to clips_. Lookups that are const may still do that move, so
 * threads may share the library only after LoadRest. Samples are synthesised anew on each Render.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/Data.h"
#include "engine/core/Files.h"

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
    Open(assets);
    LoadRest();
}

void ClipLibrary::Open(const fs::path& assets) {
    clips_.clear();
    unread_.clear();
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty library instead of an
    // exception.
    for (auto& entry : fs::directory_iterator(assets / "sounds", ec))
        if (entry.path().extension() == ".json") unread_[Utf8(entry.path().stem())] = entry.path();
}

void ClipLibrary::LoadRest() {
    while (!unread_.empty()) Read(unread_.begin()->first);
}

void ClipLibrary::Read(std::string name) const {
    const fs::path file = unread_.at(name);
    unread_.erase(name);
    const nlohmann::json j = ReadJsonFile(file);
    SoundDesc desc = ParseSound(j, Utf8(file));
    // Counted before `desc` is moved into the entry below.
    const size_t count = SampleCount(desc);
    // The parsed JSON is hashed, not the file's text, so a change of spacing alone keeps the key.
    const uint64_t key = Fnv1a(j.dump() + " synth " + std::to_string(kSynthVersion));
    clips_.emplace(name, Entry{std::move(desc), count, key});
}

const ClipLibrary::Entry& ClipLibrary::At(const std::string& name) const {
    if (unread_.contains(name)) Read(name);
    return clips_.at(name);
}

double ClipLibrary::Seconds(const std::string& name) const {
    return Has(name) ? static_cast<double>(At(name).count) / kSampleRate : 0;
}

std::vector<float> ClipLibrary::Render(const std::string& name) const {
    return Synthesise(At(name).desc);
}

std::string ClipLibrary::KeptName(const std::string& name) const {
    // Sixteen hex digits and the terminator; a key of 255 becomes 00000000000000ff.
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(At(name).key));
    return name + "." + key + ".clip";
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : clips_) out.push_back(name);
    for (auto& [name, file] : unread_) out.push_back(name);
    // Each map is sorted, but the two joined are not.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine::audio

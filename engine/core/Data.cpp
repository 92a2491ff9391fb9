#include "engine/core/Data.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace fs = std::filesystem;

Data::Data() = default;
Data::~Data() = default;

std::optional<int> Int32Of(const nlohmann::json& j) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const int64_t v = j.get<int64_t>();
    if (v < kMin || v > kMax) return std::nullopt;
    return static_cast<int>(v);
}

std::string ReadDataFile(const fs::path& file) {
    // One read of the whole file: start-up reads many small files, and a stream copy
    // through a string stream costs more than parsing some of them.
    std::string text;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char chunk[16384];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
        const bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (!failed) return text;
    }
    throw DataError(file.string() + ": cannot be read");
}

nlohmann::json ReadJsonFile(const fs::path& file) {
    return ParseJsonText(ReadDataFile(file), file.string());
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& name) {
    bool tooDeep = false;
    auto limit = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using E = nlohmann::json::parse_event_t;
        if ((event == E::object_start || event == E::array_start) && depth >= kMaxJsonDepth)
            tooDeep = true;
        return !tooDeep;  // stop keeping values once too deep; the result is refused below
    };
    try {
        nlohmann::json j = nlohmann::json::parse(text, limit);
        if (tooDeep)
            throw DataError(name + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels");
        return j;
    } catch (const nlohmann::json::exception& e) {
        throw DataError(name + ": " + e.what());
    }
}

// Parts read so far by name: most parts are shared by every scene, so each is parsed once.
using PartCache = std::map<std::string, nlohmann::json>;

static const nlohmann::json& ReadPart(const fs::path& folder, const std::string& name,
                                      PartCache& cache) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    fs::path partFile = folder / "scenes" / "parts" / (name + ".json");
    nlohmann::json part = ReadJsonFile(partFile);
    if (!part.is_object() || !part.contains("objects") || !part["objects"].is_array())
        throw DataError(partFile.string() + ": expected {\"objects\": [...]}");
    return cache.emplace(name, std::move(part)).first->second;
}

// A scene may name shared parts (data/scenes/parts/NAME.json) under "include": their
// objects come first, in the order given, then the scene's own.
static nlohmann::json ExpandIncludes(const fs::path& folder, nlohmann::json scene,
                                     const fs::path& file, PartCache& parts) {
    if (!scene.is_object() || !scene.contains("include")) return scene;
    const auto& include = scene["include"];
    if (!include.is_array())
        throw DataError(file.string() + ": \"include\" must be a list of part names");
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& name : include) {
        if (!name.is_string())
            throw DataError(file.string() + ": \"include\" must be a list of part names");
        for (const auto& object : ReadPart(folder, name.get<std::string>(), parts).at("objects"))
            objects.push_back(object);
    }
    if (scene.contains("objects")) {
        if (!scene["objects"].is_array())
            throw DataError(file.string() + ": \"objects\" must be a list");
        for (auto& object : scene["objects"]) objects.push_back(std::move(object));
    }
    scene.erase("include");
    scene["objects"] = std::move(objects);
    return scene;
}

static nlohmann::json ReadScene(const fs::path& folder, const fs::path& file, PartCache& parts) {
    return ExpandIncludes(folder, ReadJsonFile(file), file, parts);
}

void Data::PutScene(int n, const std::string& text, const std::string& name) {
    PartCache parts;
    packed_.erase(n);
    if (unpackedScene_ == n) unpacked_.reset();
    scenes_[n] = std::make_unique<nlohmann::json>(
        ExpandIncludes(folder_, ParseJsonText(text, name), name, parts));
}

void Data::PutTemplate(const std::string& templateName, const std::string& text) {
    unreadTemplates_.erase(templateName);
    templates_[templateName] = std::make_unique<nlohmann::json>(
        ParseJsonText(text, "templates/" + templateName + ".json"));
}

void Data::Open(const fs::path& folder, std::optional<int> first) {
    folder_ = folder;
    scenes_.clear();
    packed_.clear();
    unpacked_.reset();
    compact_ = false;
    templates_.clear();
    unreadTemplates_.clear();
    files_.clear();
    layers_.assign(32, "");
    auto layers = ReadJsonFile(folder / "layers.json");
    if (!layers.is_array() || layers.size() > 32)
        throw DataError((folder / "layers.json").string() + ": expected a list of up to 32 names");
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].is_string())
            throw DataError((folder / "layers.json").string() + ": layer " + std::to_string(i) +
                            " is not a name");
        layers_[i] = layers[i].get<std::string>();
    }
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder / "templates", ec))
        if (entry.path().extension() == ".json")
            unreadTemplates_[entry.path().stem().string()] = entry.path();
    if (!first) ReadTemplates();  // else each when first asked for, the rest by ReadRest
    ReadScenes(first, std::nullopt);
    complete_ = !first;
}

void Data::ReadTemplates() const {
    while (!unreadTemplates_.empty()) ReadTemplate(unreadTemplates_.begin()->first);
}

void Data::ReadTemplate(std::string name) const {
    const fs::path file = unreadTemplates_.at(name);
    unreadTemplates_.erase(name);
    templates_[name] = std::make_unique<nlohmann::json>(ReadJsonFile(file));
}

void Data::ReadRest() {
    if (complete_) return;
    ReadTemplates();
    std::optional<int> first;
    if (!scenes_.empty()) first = scenes_.begin()->first;
    if (!packed_.empty()) first = packed_.begin()->first;
    ReadScenes(std::nullopt, first);
    complete_ = true;
}

void Data::ReadScenes(std::optional<int> only, std::optional<int> skip) {
    PartCache parts;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder_ / "scenes", ec)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || stem.rfind("scene", 0) != 0) continue;
        int n = std::atoi(stem.c_str() + 5);
        if ((only && n != *only) || (skip && n == *skip)) continue;
        if (compact_) {
            packed_[n] = nlohmann::json::to_cbor(ReadScene(folder_, entry.path(), parts));
            continue;
        }
        scenes_[n] = std::make_unique<nlohmann::json>(ReadScene(folder_, entry.path(), parts));
    }
}

void Data::Compact() {
    compact_ = true;
    for (auto& [n, scene] : scenes_) packed_[n] = nlohmann::json::to_cbor(*scene);
    scenes_.clear();
}

const nlohmann::json* Data::Scene(int n) const {
    if (auto it = scenes_.find(n); it != scenes_.end()) return it->second.get();
    auto packed = packed_.find(n);
    if (packed == packed_.end()) return nullptr;
    if (!unpacked_ || unpackedScene_ != n) {
        unpacked_.reset();  // before the next is made, so two are never held at once
        unpacked_ = std::make_unique<nlohmann::json>(nlohmann::json::from_cbor(packed->second));
        unpackedScene_ = n;
    }
    return unpacked_.get();
}

const nlohmann::json* Data::Template(const std::string& name) const {
    if (unreadTemplates_.contains(name)) ReadTemplate(name);
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

const nlohmann::json* Data::JsonFile(const std::string& name) const {
    if (auto it = files_.find(name); it != files_.end()) return it->second.get();
    const fs::path file = folder_ / name;
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    auto& kept = files_[name] = std::make_unique<nlohmann::json>(ReadJsonFile(file));
    return kept.get();
}

int Data::Layer(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!name.empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Data::LayerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : none;
}

}  // namespace engine

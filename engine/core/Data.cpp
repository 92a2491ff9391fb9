/*
 * Reads the data folder into memory and answers lookups on it. Scene text is parsed, its included
 * parts are merged in, and the result is kept as a tree; once packing is on, a scene read from a
 * file is kept as CBOR instead, with its parts and their gathered string fields stored separately.
 * Open comes first, since it sets the folder and clears all earlier content, and ReadRest
 * completes an Open that read one scene only. Const lookups may still read a template or another
 * file on demand and keep it in the mutable maps.
 */
#include "engine/core/Data.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Files.h"

namespace engine {

namespace fs = std::filesystem;

Data::Data() = default;
Data::~Data() = default;

std::optional<int> Int32Of(const nlohmann::json& j) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Unsigned values go first because is_number_integer() is true for them too:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check below.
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
    if (std::FILE* f = OpenFile(file, "rb")) {
        char chunk[16384];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
        // The error flag has to be read before fclose ends the stream's life. A read that breaks
        // off halfway then ends in the same DataError as a file that does not open, so no partial
        // text is returned.
        const bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (!failed) return text;
    }
    throw DataError(Utf8(file) + ": cannot be read");
}

nlohmann::json ReadJsonFile(const fs::path& file) {
    return ParseJsonText(ReadDataFile(file), Utf8(file));
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& name) {
    bool tooDeep = false;
    auto limit = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using E = nlohmann::json::parse_event_t;
        // The outermost container has depth 0, so with a limit of 64 the depths 0 to 63 pass and a
        // 65th nested level sets the flag. The flag stays set, so everything after it is dropped
        // too.
        if ((event == E::object_start || event == E::array_start) && depth >= kMaxJsonDepth)
            tooDeep = true;
        return !tooDeep;  // stop keeping values once too deep; the result is refused below
    };
    try {
        nlohmann::json j = nlohmann::json::parse(text, limit);
        // DataError does not derive from nlohmann's exception, so the handler below lets this one
        // through with its message unchanged.
        if (tooDeep)
            throw DataError(name + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels");
        return j;
    } catch (const nlohmann::json::exception& e) {
        throw DataError(name + ": " + e.what());
    }
}

// A scene's own objects: none when all come from its parts; nullptr for a scene of the
// wrong shape.
static const nlohmann::json* OwnObjects(const nlohmann::json& scene) {
    // Static, because callers get a pointer to it that must outlast the call. In the other case
    // the pointer leads into `scene` and is valid only as long as that tree.
    static const nlohmann::json none = nlohmann::json::array();
    if (!scene.is_object()) return nullptr;
    auto objects = scene.find("objects");
    if (objects != scene.end() && objects->is_array()) return &*objects;
    if (objects == scene.end() && scene.contains("include")) return &none;
    return nullptr;
}

// A scene of the wrong shape gives no value here instead of an error, so packing can go on; the
// fault is raised when the scene's objects or fields are asked for.
static std::optional<ComponentFields> FieldsOfOwnObjects(const nlohmann::json& scene) {
    const nlohmann::json* own = OwnObjects(scene);
    if (!own) return std::nullopt;
    return ComponentFields(*own);
}

// Parts read so far by name: most parts are shared by every scene, so each is parsed once.
using PartCache = std::map<std::string, nlohmann::json>;

static nlohmann::json ReadPartFile(const fs::path& folder, const std::string& name) {
    fs::path partFile = folder / "scenes" / "parts" / (name + ".json");
    nlohmann::json part = ReadJsonFile(partFile);
    // With the shape checked here, callers can use at("objects") on any part without testing
    // again.
    if (!part.is_object() || !part.contains("objects") || !part["objects"].is_array())
        throw DataError(Utf8(partFile) + ": expected {\"objects\": [...]}");
    return part;
}

// The objects of the part called `name`, for one scene's expansion.
using PartObjects = std::function<nlohmann::json(const std::string& name)>;

// A scene may name shared parts (data/scenes/parts/NAME.json) under "include": their
// objects come first, in the order given, then the scene's own.
static nlohmann::json ExpandIncludes(nlohmann::json scene, const std::string& file,
                                     const PartObjects& partObjects) {
    // A scene without "include" passes through unchecked, whatever its shape; OwnObjects judges it
    // later.
    if (!scene.is_object() || !scene.contains("include")) return scene;
    const auto& include = scene["include"];
    if (!include.is_array()) throw DataError(file + ": \"include\" must be a list of part names");
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& name : include) {
        if (!name.is_string()) throw DataError(file + ": \"include\" must be a list of part names");
        // The part's objects arrive by value, so they can be moved out of the result. With a part
        // of two objects, a part of one and three objects of the scene's own, the list ends up
        // with six in that order.
        for (auto& object : partObjects(name.get<std::string>()))
            objects.push_back(std::move(object));
    }
    if (scene.contains("objects")) {
        if (!scene["objects"].is_array()) throw DataError(file + ": \"objects\" must be a list");
        for (auto& object : scene["objects"]) objects.push_back(std::move(object));
    }
    // `include` refers into `scene`, so the key may go only once the loop over it is done. Without
    // the key, the scene looks like one that never had parts, and its objects are not added twice.
    scene.erase("include");
    scene["objects"] = std::move(objects);
    return scene;
}

// Expansion from the part files, each parsed once for all the scenes read with `cache`;
// without one (a single scene) each part's objects are moved in, never copied.
static PartObjects FromFiles(const fs::path& folder, PartCache* cache) {
    // The folder is captured by reference, so the returned function must not outlive the path
    // passed in. Callers here pass the folder_ member and use the function within a single
    // expansion.
    return [&folder, cache](const std::string& name) -> nlohmann::json {
        if (!cache) return std::move(ReadPartFile(folder, name).at("objects"));
        auto it = cache->find(name);
        // The file is read before anything is inserted, so a part that throws leaves no entry in
        // the cache. The return below copies, as later scenes may need the same objects.
        if (it == cache->end()) it = cache->emplace(name, ReadPartFile(folder, name)).first;
        return it->second.at("objects");
    };
}

void Data::PutScene(int n, const std::string& text, const std::string& name) {
    PartCache parts;
    // Older forms of the scene are dropped so that lookups find the new tree alone. Forgetting the
    // file matters as well: otherwise Compact would pack the file's content in place of this text.
    packed_.erase(n);
    packedFields_.erase(n);
    sceneFiles_.erase(n);
    scenes_[n] = std::make_unique<nlohmann::json>(
        ExpandIncludes(ParseJsonText(text, name), name, FromFiles(folder_, &parts)));
}

// A template names its objects' layers (layers.json): a number there is a fault, where a
// scene may give one.
static void CheckTemplateLayers(const nlohmann::json& object, const std::string& file) {
    // A missing layer is accepted. The recursion through children is bounded, since the text has
    // already passed the nesting limit of ParseJsonText.
    if (!object.is_object()) return;
    if (auto layer = object.find("layer"); layer != object.end() && !layer->is_string())
        throw DataError(file + ": 'layer' must be a layer name, not " + layer->dump());
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const nlohmann::json& child : *children) CheckTemplateLayers(child, file);
}

void Data::PutTemplate(const std::string& templateName, const std::string& text) {
    const std::string file = "templates/" + templateName + ".json";
    // Parsing and checking come before any change to the maps, so a faulty text leaves the earlier
    // template in place. Taking the name off the unread list keeps Template from later reading the
    // file over this one.
    auto parsed = std::make_unique<nlohmann::json>(ParseJsonText(text, file));
    CheckTemplateLayers(*parsed, file);
    unreadTemplates_.erase(templateName);
    templates_[templateName] = std::move(parsed);
}

void Data::Open(const fs::path& folder, std::optional<int> first) {
    folder_ = folder;
    scenes_.clear();
    packed_.clear();
    packedParts_.clear();
    packedFields_.clear();
    partFields_.clear();
    sceneFiles_.clear();
    compact_ = false;
    templates_.clear();
    unreadTemplates_.clear();
    files_.clear();
    // The table has 32 slots however short the file's list is; LayerName relies on that when it
    // indexes with any number from 0 to 31.
    layers_.assign(32, "");
    auto layers = ReadJsonFile(folder / "layers.json");
    if (!layers.is_array() || layers.size() > 32)
        throw DataError(Utf8(folder / "layers.json") + ": expected a list of up to 32 names");
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].is_string())
            throw DataError(Utf8(folder / "layers.json") + ": layer " + std::to_string(i) +
                            " is not a name");
        layers_[i] = layers[i].get<std::string>();
    }
    // With an error code, a templates folder that cannot be opened gives an empty range instead of
    // an exception, so the folder is optional.
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder / "templates", ec))
        if (entry.path().extension() == ".json")
            unreadTemplates_[Utf8(entry.path().stem())] = entry.path();
    if (!first) ReadTemplates();  // else each when first asked for, the rest by ReadRest
    ReadScenes(first, std::nullopt);
    complete_ = !first;
}

void Data::ReadTemplates() const {
    while (!unreadTemplates_.empty()) ReadTemplate(unreadTemplates_.begin()->first);
}

void Data::ReadTemplate(std::string name) const {
    // The path is copied because the erase below destroys the map entry that holds it.
    const fs::path file = unreadTemplates_.at(name);
    unreadTemplates_.erase(name);
    auto parsed = std::make_unique<nlohmann::json>(ReadJsonFile(file));
    CheckTemplateLayers(*parsed, Utf8(file));
    templates_[name] = std::move(parsed);
}

void Data::ReadRest() {
    if (complete_) return;
    ReadTemplates();
    // The scene Open has read is found in scenes_, or in packed_ if Compact was called in between.
    // If Open found no such scene, both maps are empty, nothing is skipped and all scene files are
    // read.
    std::optional<int> first;
    if (!scenes_.empty()) first = scenes_.begin()->first;
    if (!packed_.empty()) first = packed_.begin()->first;
    ReadScenes(std::nullopt, first);
    complete_ = true;
}

void Data::ReadScenes(std::optional<int> only, std::optional<int> skip) {
    PartCache parts;
    // A cache pays off only when several scenes share parts; for a single scene the null pointer
    // lets FromFiles move the objects instead of copying them.
    PartCache* cache = only ? nullptr : &parts;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder_ / "scenes", ec)) {
        const std::string stem = Utf8(entry.path().stem());
        if (entry.path().extension() != ".json" || stem.rfind("scene", 0) != 0) continue;
        // The number follows the five letters of the prefix: the stem "scene12" gives 12. The
        // parts folder beside the scenes is passed over by the tests above.
        int n = std::atoi(stem.c_str() + 5);
        if ((only && n != *only) || (skip && n == *skip)) continue;
        sceneFiles_[n] = entry.path();
        if (compact_) {
            PackScene(n, entry.path());
            continue;
        }
        scenes_[n] = std::make_unique<nlohmann::json>(ExpandIncludes(
            ReadJsonFile(entry.path()), Utf8(entry.path()), FromFiles(folder_, cache)));
    }
}

// A packed scene keeps its "include" list; each part is packed once, for every scene.
void Data::PackScene(int n, const fs::path& file) {
    nlohmann::json scene = ReadJsonFile(file);
    packed_[n] = nlohmann::json::to_cbor(scene);
    // The CBOR and the fields are taken while `scene` is still whole, as the next call moves it
    // away. The reference stays valid because map entries do not move when others are added.
    PackedFields& fields = packedFields_[n] = {{}, FieldsOfOwnObjects(scene)};
    // The expansion runs for its checks and to visit each include name; the merged scene is
    // discarded. A name listed twice is recorded twice, which matches ForEachObject going through
    // the include list.
    ExpandIncludes(std::move(scene), Utf8(file), [this, &fields](const std::string& name) {
        fields.parts.push_back(name);
        if (!packedParts_.contains(name)) {
            const nlohmann::json part = ReadPartFile(folder_, name);
            packedParts_[name] = nlohmann::json::to_cbor(part);
            partFields_.insert_or_assign(name, ComponentFields(part.at("objects")));
        }
        return nlohmann::json::array();  // read and checked: that is all a check needs
    });
}

void Data::Compact() {
    compact_ = true;
    // The trees in scenes_ have lost their include lists to the expansion, so a scene with a file
    // is read again to keep its parts shared. PackScene writes only to the packed maps, so this
    // loop's iterators stay valid.
    for (auto& [n, scene] : scenes_) {
        // A scene read from a file is packed as the file is, with its parts apart; one put
        // in from text (tools, fuzzers) as it stands.
        if (auto file = sceneFiles_.find(n); file != sceneFiles_.end())
            PackScene(n, file->second);
        else {
            packed_[n] = nlohmann::json::to_cbor(*scene);
            packedFields_[n] = {{}, FieldsOfOwnObjects(*scene)};
        }
    }
    scenes_.clear();
}

std::vector<int> Data::SceneNumbers() const {
    // Both maps can hold scenes at once, as PutScene stores a tree even after Compact; the set
    // merges the numbers, sorted and without repeats.
    std::set<int> numbers;
    for (const auto& [n, scene] : scenes_) numbers.insert(n);
    for (const auto& [n, packed] : packed_) numbers.insert(n);
    return {numbers.begin(), numbers.end()};
}

bool Data::ForEachObject(int n, const std::function<void(const nlohmann::json&)>& fn) const {
    const std::string file = "scene" + std::to_string(n) + ".json";
    // The explicit return type makes this yield a reference; a deduced one would copy the whole
    // object list.
    auto ownObjects = [&file](const nlohmann::json& scene) -> const nlohmann::json& {
        if (const nlohmann::json* own = OwnObjects(scene)) return *own;
        throw DataError(file + ": expected {\"objects\": [...]}");
    };
    if (auto tree = scenes_.find(n); tree != scenes_.end()) {
        for (const auto& object : ownObjects(*tree->second)) fn(object);
        return true;
    }
    auto packed = packed_.find(n);
    if (packed == packed_.end()) return false;
    const nlohmann::json scene = nlohmann::json::from_cbor(packed->second);
    // Checked before the parts are unpacked, so a scene of the wrong shape throws before `fn` is
    // called at all. `own` refers into `scene`, which therefore has to live until the last loop.
    const nlohmann::json& own = ownObjects(scene);
    // One part unpacked at a time: a level's paths alone are a big tree.
    for (const auto& name : scene.value("include", nlohmann::json::array())) {
        auto part = packedParts_.find(name.get<std::string>());
        if (part == packedParts_.end()) throw DataError(file + ": no part " + name.dump());
        // Objects handed to `fn` here die with this unpacked part, so `fn` must copy whatever it
        // wants to keep.
        const nlohmann::json unpacked = nlohmann::json::from_cbor(part->second);
        for (const auto& object : unpacked.at("objects")) fn(object);
    }
    for (const auto& object : own) fn(object);
    return true;
}

void Data::ForEachSceneField(int n, const std::string& type, const std::string& field,
                             const std::function<void(const std::string&)>& check) const {
    // A scene kept as a tree has no gathered fields, so they are built for each object on every
    // call.
    if (scenes_.contains(n)) {
        ForEachObject(
            n, [&](const nlohmann::json& o) { ComponentFields(o).ForEach(type, field, check); });
        return;
    }
    auto packed = packedFields_.find(n);
    if (packed == packedFields_.end()) return;
    const std::string file = "scene" + std::to_string(n) + ".json";
    const PackedFields& fields = packed->second;
    if (!fields.own) throw DataError(file + ": expected {\"objects\": [...]}");
    // Parts first, then the scene's own, gives the order of ForEachObject. The lookup by at()
    // holds because PackScene stores fields for every name it puts in the list.
    for (const std::string& name : fields.parts) partFields_.at(name).ForEach(type, field, check);
    fields.own->ForEach(type, field, check);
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
    // The right side is evaluated before the map entry is made, so a bad file that throws leaves
    // no null entry for the lookup above to return as a missing file.
    auto& kept = files_[name] = std::make_unique<nlohmann::json>(ReadJsonFile(file));
    return kept.get();
}

int Data::Layer(const std::string& name) const {
    // An empty name matches no slot and gives -1. If two slots share a name, the lower number is
    // returned.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!name.empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Data::LayerName(int layer) const {
    // Out-of-range numbers, -1 from Layer among them, get a reference to this static string, which
    // stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : none;
}

}  // namespace engine

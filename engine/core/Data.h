#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentFields.h"

namespace engine {

/// A data file that cannot be used: its message names the file and the fault.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's read-only data folder: scenes, templates and the layer table. Everything is
/// parsed and checked once, at start-up, so play never meets a bad file.
class Data {
public:
    Data();
    ~Data();
    /// Reads and checks every file under `folder`; throws DataError on the first fault.
    /// With `first`, scene `first` is the only scene read now (the window shows it sooner)
    /// and ReadRest() reads the others.
    void Open(const std::filesystem::path& folder, std::optional<int> first = std::nullopt);
    /// Reads the scenes Open left; throws DataError on the first fault.
    void ReadRest();
    /// Whether every scene of the folder is read.
    bool complete() const { return complete_; }
    /// Keeps the scenes read so far, and those read from now on, in a compact binary form
    /// instead of as parsed trees, each shared part once: ForEachObject() then unpacks
    /// what it goes through.
    void Compact();
    const std::filesystem::path& folder() const { return folder_; }

    /// Adds or replaces scene `n` or a template from a file's text, read as a file of the
    /// folder would be (tools and the fuzzers); throws DataError naming `name` on a fault.
    void PutScene(int n, const std::string& text, const std::string& name);
    void PutTemplate(const std::string& templateName, const std::string& text);

    /// The numbers of the scenes there are, in order.
    std::vector<int> SceneNumbers() const;
    bool HasScene(int n) const { return scenes_.contains(n) || packed_.contains(n); }
    /// Calls `fn` with each object description of scene `n` in order (its parts' objects,
    /// then its own); false if there is no such scene. After Compact() one part at a time
    /// is unpacked, for its calls alone. Throws DataError for a scene without objects.
    bool ForEachObject(int n, const std::function<void(const nlohmann::json&)>& fn) const;
    /// Calls `check` with every string value of `field` given to a component of class
    /// `type` (any class for kAnyComponent) in scene `n`'s objects, in the order a walk of
    /// them meets it; a packed scene is not unpacked for it. Throws DataError as
    /// ForEachObject does.
    void ForEachSceneField(int n, const std::string& type, const std::string& field,
                           const std::function<void(const std::string&)>& check) const;
    /// The template called `name`, or nullptr; before the data is complete its file is
    /// read now if it was not (throws DataError for a bad file).
    const nlohmann::json* Template(const std::string& name) const;
    /// Another JSON file of the folder (`name` relative to it), parsed on first use and
    /// kept; nullptr when there is no such file. Throws DataError for a bad file.
    const nlohmann::json* JsonFile(const std::string& name) const;
    /// Layer number for a name from layers.json, or -1.
    int Layer(const std::string& name) const;
    const std::string& LayerName(int layer) const;

private:
    /// Reads the scene files of the folder, all but `skip`.
    void ReadScenes(std::optional<int> only, std::optional<int> skip);
    void PackScene(int n, const std::filesystem::path& file);
    void ReadTemplates() const;
    void ReadTemplate(std::string name) const;  // a copy: the name leaves the unread list

    std::filesystem::path folder_;
    bool complete_ = false;
    std::map<int, std::unique_ptr<nlohmann::json>> scenes_;
    std::map<int, std::vector<uint8_t>> packed_;               // scenes as CBOR, after Compact()
    std::map<std::string, std::vector<uint8_t>> packedParts_;  // the parts they include
    // What the checks ask of the packed scenes' own objects (none for a scene of the
    // wrong shape, which ForEachObject refuses) and of their parts, gathered as they are
    // packed.
    struct PackedFields {
        std::vector<std::string> parts;  // the scene's include list
        std::optional<ComponentFields> own;
    };
    std::map<int, PackedFields> packedFields_;
    std::map<std::string, ComponentFields> partFields_;
    std::map<int, std::filesystem::path> sceneFiles_;  // the scenes read from a file
    bool compact_ = false;
    mutable std::map<std::string, std::unique_ptr<nlohmann::json>> templates_;
    mutable std::map<std::string, std::filesystem::path> unreadTemplates_;
    mutable std::map<std::string, std::unique_ptr<nlohmann::json>> files_;  // JsonFile's
    std::vector<std::string> layers_;
};

/// The value of a JSON integer that fits in 32 bits; none for anything else (a float, a
/// string, or an integer that would wrap).
std::optional<int> Int32Of(const nlohmann::json& j);

/// How deep arrays and objects may nest in a data file; deeper files are refused, so no
/// reader of them can run out of stack.
constexpr int kMaxJsonDepth = 64;

/// The whole text of a data file; throws DataError naming the file when it cannot be read.
std::string ReadDataFile(const std::filesystem::path& file);
/// Parses a JSON file; throws DataError naming the file on failure or too deep nesting.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);
/// The same for text already read; `name` names it in the message.
nlohmann::json ParseJsonText(const std::string& text, const std::string& name);

}  // namespace engine

/*
 * Keeps the preferences in a map and mirrors them to a JSON file through a StoreWriter. Open comes
 * first: it sets the paths and the writer, fills the map from the store or its copy, and decides
 * whether the file may be written at all. From then on GetInt reads only the map, while each
 * SetInt changes it and hands the entire store to Write.
 */
#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

fs::path SetAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        // Passing over names in use keeps files set aside earlier from being replaced.
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        // An empty path means the rename failed.
        return ec ? fs::path() : aside;
    }
}

Prefs::Read Prefs::ReadStore(const fs::path& file, std::map<std::string, int>& out,
                             std::string& why) {
    std::string text;
    switch (ReadWholeFile(file, text, why)) {
        case FileRead::Missing:
            return Read::Missing;
        case FileRead::Unreadable:
            return Read::Unreadable;
        case FileRead::Good:
            break;
    }
    // With exceptions off, text that is not JSON gives a discarded value, which is no object, so
    // an empty file counts as Damaged too.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return Read::Damaged;
    std::map<std::string, int> values;
    for (auto& [k, v] : doc.items()) {
        std::optional<int> n = Int32Of(v);
        // One value Int32Of does not accept condemns the file; `out` is still untouched then.
        if (!n) return Read::Damaged;
        values[k] = *n;
    }
    out = std::move(values);
    return Read::Good;
}

void Prefs::Open(const fs::path& folder, StoreWriter& writer) {
    values_.clear();
    writer_ = &writer;
    keepFile_ = false;
    file_ = folder / "prefs.json";
    copy_ = file_;
    copy_ += ".bak";
    std::string why;
    switch (ReadStore(file_, values_, why)) {
        case Read::Good:
            return;
        case Read::Missing:
            // A store that is gone beside its copy: the run that set it aside ended first.
            if (std::filesystem::exists(copy_)) FallBack("is missing");
            return;
        case Read::Unreadable:
            // Must be set before FallBack, whose Write would otherwise put the copy's values over
            // the unreadable file.
            keepFile_ = true;
            return FallBack("cannot be read (" + why + "); kept as it is and not written");
        case Read::Damaged:
            // The rename runs while the message is built, so the damaged file has been moved
            // before FallBack queues a new store under its name.
            return FallBack("is damaged; kept as " + Utf8(SetAside(file_)));
    }
}

void Prefs::FallBack(const std::string& fault) {
    std::string why;
    const bool copied = ReadStore(copy_, values_, why) == Read::Good;
    Log::Write("preferences file " + Utf8(file_) + " " + fault +
               (copied ? ", read the last good copy " + Utf8(copy_) : ", starting empty"));
    // What was recovered is the store from now on, or the next start would miss it.
    if (copied) Write();
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Engine::Get().trace.Begin("pref").Str("key", key).Int("value", value);
    Write();
}

void Prefs::Write() {
    if (keepFile_) return;
    const std::string failure = "cannot write preferences file " + Utf8(file_);
    if (!writer_) return Log::Write(failure);
    // The text is made here, so the writer gets the values of this moment and needs no access to
    // the map.
    writer_->Put(file_, nlohmann::json(values_).dump(1) + "\n", failure, copy_);
}

}  // namespace engine

/*
 * Looks up text values in settings.json; the single-key form goes through the list form, so both
 * apply the same checks.
 */
#include "engine/ads/Settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Data.h"
#include "engine/core/Files.h"

namespace engine::ads {

std::string Setting(const Data& data, const std::string& key) {
    return Settings(data, {key})[0];
}

std::vector<std::string> Settings(const Data& data, const std::vector<std::string>& keys) {
    // Sized up front, so a missing key leaves "" in its slot and the results stay aligned with
    // `keys`.
    std::vector<std::string> out(keys.size());
    const std::filesystem::path file = data.folder() / "settings.json";
    const nlohmann::json* found = data.JsonFile("settings.json");
    if (!found) return out;
    const nlohmann::json& settings = *found;
    // `find` on a non-object just returns end(), so without this check a top-level array would
    // read as missing keys.
    if (!settings.is_object()) throw DataError(Utf8(file) + ": expected a flat JSON object");
    for (size_t i = 0; i < keys.size(); ++i) {
        auto it = settings.find(keys[i]);
        if (it == settings.end()) continue;
        if (!it->is_string())
            throw DataError(Utf8(file) + ": \"" + keys[i] + "\" must be a string");
        out[i] = it->get<std::string>();
    }
    return out;
}

}  // namespace engine::ads

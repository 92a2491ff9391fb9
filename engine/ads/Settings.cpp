#include "engine/ads/Settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Data.h"

namespace engine::ads {

std::string Setting(const Data& data, const std::string& key) {
    const std::filesystem::path file = data.folder() / "settings.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "";
    const nlohmann::json settings = ReadJsonFile(file);
    if (!settings.is_object()) throw DataError(file.string() + ": expected a flat JSON object");
    auto it = settings.find(key);
    if (it == settings.end()) return "";
    if (!it->is_string()) throw DataError(file.string() + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

}  // namespace engine::ads

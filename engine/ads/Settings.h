#pragma once
#include <string>
#include <vector>

namespace engine {
class Data;
}

namespace engine::ads {

/// A text setting of data/settings.json, a flat JSON object; "" when the file or the key
/// is missing. Throws DataError when the file is not an object or the value not a string.
std::string Setting(const Data& data, const std::string& key);
/// The settings of `keys` in their order, the file read once.
std::vector<std::string> Settings(const Data& data, const std::vector<std::string>& keys);

}  // namespace engine::ads

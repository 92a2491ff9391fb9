#pragma once
#include <string>

namespace engine {
class Data;
}

namespace engine::ads {

/// A text setting of data/settings.json, a flat JSON object; "" when the file or the key
/// is missing. Throws DataError when the file is not an object or the value not a string.
std::string Setting(const Data& data, const std::string& key);

}  // namespace engine::ads

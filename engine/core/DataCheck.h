#pragma once
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Data.h"

namespace engine {

/// Checks of a data file's JSON that report faults as "FILE: WHERE: what".
struct DataFileChecker {
    const std::string& file;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw DataError(file + ": " + (where.empty() ? "" : where + ": ") + what);
    }
    /// `j` must be an object whose keys are all in `known`.
    void Keys(const nlohmann::json& j, const std::string& where,
              std::initializer_list<const char*> known) const {
        if (!j.is_object()) Fail(where, "expected an object");
        for (auto& [key, value] : j.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) Fail(where, "unknown key \"" + key + "\"");
        }
    }
};

/// Runs `read` (a reader of parsed data) so that a JSON library fault it meets, such as a
/// value of the wrong type, becomes the game's DataError naming `where`.
template <class Read>
auto GuardJson(const std::string& where, Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        throw DataError(where + ": " + e.what());
    }
}

/// The class name that makes ForEachComponentField look at a field of every class.
inline const std::string kAnyComponent = "*";

/// Calls `check(value)` for every string value of `field` (or string in a list value)
/// given to a component of class `type` in a scene or template description: in component lists
/// ({"type": type, field: value}) and in template overrides ({"override": {type: {field:
/// value}}}).
void ForEachComponentField(const nlohmann::json& j, const std::string& type,
                           const std::string& field,
                           const std::function<void(const std::string&)>& check);

/// The same over every template and scene file of `data`; `check` is also told the file.
void ForEachComponentField(
    const Data& data, const std::string& type, const std::string& field,
    const std::function<void(const std::string& value, const std::string& file)>& check);

/// A check of the whole data that game code registers with GRUMBO_DATA_CHECK(Function):
/// it runs once every file is read, before play meets the data, and throws DataError
/// naming the file.
struct RegisterDataCheck {
    explicit RegisterDataCheck(void (*check)(const Data& data));
};
/// Runs every registered check over `data` (the engine, once the data is complete).
void RunDataChecks(const Data& data);

}  // namespace engine

#define GRUMBO_DATA_CHECK(F) static const ::engine::RegisterDataCheck grumbo_data_check_(F)

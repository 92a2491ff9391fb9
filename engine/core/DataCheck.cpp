/*
 * Finds the values that scenes and templates give a component field, and runs the checks game code
 * registered. Single descriptions go through ComponentFields; the walk over all data reuses that
 * for templates and leaves scenes to Data. RegisterDataCheck objects fill one shared list, which
 * RunDataChecks goes through in registration order.
 */
#include "engine/core/DataCheck.h"

#include <filesystem>
#include <vector>

#include "engine/core/Files.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a RegisterDataCheck object in another source
// file can add to it during static initialization, whatever the order of the files.
std::vector<void (*)(const Data&)>& Checks() {
    static std::vector<void (*)(const Data&)> checks;
    return checks;
}

}  // namespace

void ForEachComponentField(const nlohmann::json& j, const std::string& type,
                           const std::string& field,
                           const std::function<void(const std::string&)>& check) {
    ComponentFields(j).ForEach(type, field, check);
}

void ForEachComponentField(
    const Data& data, const std::string& type, const std::string& field,
    const std::function<void(const std::string& value, const std::string& file)>& check) {
    namespace fs = std::filesystem;
    auto checkIn = [&](const nlohmann::json& j, const std::string& file) {
        ForEachComponentField(j, type, field, [&](const std::string& v) { check(v, file); });
    };
    // With the error code, a templates folder that cannot be opened gives an empty loop instead of
    // an exception.
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(data.folder() / "templates", ec))
        if (const nlohmann::json* t = data.Template(Utf8(entry.path().stem())))
            checkIn(*t, Utf8(entry.path()));
    for (int n : data.SceneNumbers()) {
        const std::string file =
            Utf8(data.folder() / "scenes" / ("scene" + std::to_string(n) + ".json"));
        data.ForEachSceneField(n, type, field, [&](const std::string& v) { check(v, file); });
    }
}

RegisterDataCheck::RegisterDataCheck(void (*check)(const Data& data)) {
    Checks().push_back(check);
}

void RunDataChecks(const Data& data) {
    for (auto check : Checks()) check(data);
}

}  // namespace engine

#include "engine/core/DataCheck.h"

#include <filesystem>
#include <vector>

namespace engine {

namespace {

std::vector<void (*)(const Data&)>& Checks() {
    static std::vector<void (*)(const Data&)> checks;
    return checks;
}

/// A string value, or each string of a list of them.
void EachString(const nlohmann::json& v, const std::function<void(const std::string&)>& check) {
    if (v.is_string()) check(v.get<std::string>());
    if (v.is_array())
        for (auto& e : v)
            if (e.is_string()) check(e.get<std::string>());
}

}  // namespace

void ForEachComponentField(const nlohmann::json& j, const std::string& type,
                           const std::string& field,
                           const std::function<void(const std::string&)>& check) {
    if (j.is_array()) {
        for (auto& e : j) ForEachComponentField(e, type, field, check);
        return;
    }
    if (!j.is_object()) return;
    const bool any = type == kAnyComponent;
    auto t = j.find("type");
    if (auto value = j.find(field);
        t != j.end() && t->is_string() && (any || *t == type) && value != j.end())
        EachString(*value, check);
    if (auto o = j.find("override"); o != j.end() && o->is_object())
        for (auto& [name, c] : o->items())
            if ((any || name == type) && c.is_object())
                if (auto v = c.find(field); v != c.end()) EachString(*v, check);
    for (auto& [key, child] : j.items())
        if (key != "override") ForEachComponentField(child, type, field, check);
}

void ForEachComponentField(
    const Data& data, const std::string& type, const std::string& field,
    const std::function<void(const std::string& value, const std::string& file)>& check) {
    namespace fs = std::filesystem;
    auto checkIn = [&](const nlohmann::json& j, const std::string& file) {
        ForEachComponentField(j, type, field, [&](const std::string& v) { check(v, file); });
    };
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(data.folder() / "templates", ec))
        if (const nlohmann::json* t = data.Template(entry.path().stem().string()))
            checkIn(*t, entry.path().string());
    for (int n : data.SceneNumbers()) {
        const std::string file =
            (data.folder() / "scenes" / ("scene" + std::to_string(n) + ".json")).string();
        data.ForEachObject(n, [&](const nlohmann::json& object) { checkIn(object, file); });
    }
}

RegisterDataCheck::RegisterDataCheck(void (*check)(const Data& data)) {
    Checks().push_back(check);
}

void RunDataChecks(const Data& data) {
    for (auto check : Checks()) check(data);
}

}  // namespace engine

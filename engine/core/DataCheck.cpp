#include "engine/core/DataCheck.h"

#include <filesystem>

namespace engine {

void ForEachComponentField(const nlohmann::json& j, const std::string& type,
                           const std::string& field,
                           const std::function<void(const std::string&)>& check) {
    if (j.is_array()) {
        for (auto& e : j) ForEachComponentField(e, type, field, check);
        return;
    }
    if (!j.is_object()) return;
    auto t = j.find("type");
    auto value = j.find(field);
    if (t != j.end() && *t == type && value != j.end() && value->is_string())
        check(value->get<std::string>());
    if (auto o = j.find("override"); o != j.end() && o->is_object())
        if (auto c = o->find(type); c != o->end() && c->is_object())
            if (auto v = c->find(field); v != c->end() && v->is_string())
                check(v->get<std::string>());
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
    for (auto& entry : fs::directory_iterator(data.folder() / "scenes", ec)) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("scene", 0) != 0) continue;
        if (const nlohmann::json* s = data.Scene(std::atoi(stem.c_str() + 5)))
            checkIn(*s, entry.path().string());
    }
}

}  // namespace engine

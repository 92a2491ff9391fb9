#include "engine/anim/AnimationSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

/// Calls `check(controller, where)` for every Animator controller named in `j`: in
/// component lists ({"type": "Animator", "controller": ...}) and in template overrides
/// ({"override": {"Animator": {"controller": ...}}}).
template <class F>
void ForEachController(const nlohmann::json& j, const F& check) {
    if (j.is_array()) {
        for (auto& e : j) ForEachController(e, check);
        return;
    }
    if (!j.is_object()) return;
    auto type = j.find("type");
    auto controller = j.find("controller");
    if (type != j.end() && *type == "Animator" && controller != j.end() && controller->is_string())
        check(controller->get<std::string>());
    if (auto o = j.find("override"); o != j.end() && o->is_object())
        if (auto a = o->find("Animator"); a != o->end() && a->is_object())
            if (auto c = a->find("controller"); c != a->end() && c->is_string())
                check(c->get<std::string>());
    for (auto& [key, value] : j.items())
        if (key != "override") ForEachController(value, check);
}

[[maybe_unused]] const bool installed = [] {
    AddSystemInstaller([](Engine& e) { e.AddSystem(std::make_unique<AnimationSystem>(e.data)); });
    return true;
}();

}  // namespace

AnimationSystem::AnimationSystem(const Data& data) {
    LoadFolder(data.folder() / "anim");
    CheckReferences(data);
}

void AnimationSystem::LoadFolder(const fs::path& folder) {
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        machines_.emplace(
            name, anim::ParseStateMachine(ReadJsonFile(entry.path()), name, entry.path().string()));
    }
}

void AnimationSystem::CheckReferences(const Data& data) const {
    auto checkIn = [this](const nlohmann::json& j, const std::string& where) {
        ForEachController(j, [&](const std::string& name) {
            if (!name.empty() && !Find(name))
                throw DataError(where + ": Animator names no state machine \"" + name +
                                "\" (anim/" + name + ".json)");
        });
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

const anim::StateMachine* AnimationSystem::Find(const std::string& name) const {
    auto it = machines_.find(name);
    return it == machines_.end() ? nullptr : &it->second;
}

AnimationSystem& AnimationSystem::Of(Engine& e) {
    if (auto* s = e.FindSystem<AnimationSystem>()) return *s;
    auto s = std::make_unique<AnimationSystem>(e.data);
    AnimationSystem& ref = *s;
    e.AddSystem(std::move(s));
    return ref;
}

}  // namespace engine

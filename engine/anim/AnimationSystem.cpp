#include "engine/anim/AnimationSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"

namespace engine {

namespace fs = std::filesystem;

AnimationSystem::AnimationSystem(const Data& data) {
    LoadFolder(data.folder() / "anim");
    if (data.complete()) CheckData(data);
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

void AnimationSystem::CheckData(const Data& data) {
    ForEachComponentField(data, "Animator", "controller",
                          [this](const std::string& name, const std::string& file) {
                              if (!name.empty() && !Find(name))
                                  throw DataError(file + ": Animator names no state machine \"" +
                                                  name + "\" (anim/" + name + ".json)");
                          });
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

/*
 * Indexes the JSON files of the anim folder by name and parses each into a state machine at most
 * once. An entry leaves `unread_` for `machines_` at its first lookup or in CheckData, so both
 * maps can change inside const calls.
 */
#include "engine/anim/AnimationSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace engine {

namespace fs = std::filesystem;

AnimationSystem::AnimationSystem(const Data& data) {
    std::error_code ec;
    // A missing folder sets `ec` and yields no entries instead of throwing. The stem is the
    // machine's name: anim/ship.json is found as "ship".
    for (auto& entry : fs::directory_iterator(data.folder() / "anim", ec))
        if (entry.path().extension() == ".json") unread_[Utf8(entry.path().stem())] = entry.path();
    // Before the data is complete (the window's fast start) each machine is read when
    // first asked for, and the rest with CheckData.
    if (data.complete()) CheckData(data);
}

void AnimationSystem::Read(std::string name) const {
    const fs::path file = unread_.at(name);
    unread_.erase(name);
    machines_.emplace(name, anim::ParseStateMachine(ReadJsonFile(file), name, Utf8(file)));
}

// Every file is read before the Animators are checked, so a broken one is reported even when no
// Animator names it. An empty controller passes.
void AnimationSystem::CheckData(const Data& data) {
    while (!unread_.empty()) Read(unread_.begin()->first);
    ForEachComponentField(data, "Animator", "controller",
                          [this](const std::string& name, const std::string& file) {
                              if (!name.empty() && !Find(name))
                                  throw DataError(file + ": Animator names no state machine \"" +
                                                  name + "\" (anim/" + name + ".json)");
                          });
}

const anim::StateMachine* AnimationSystem::Find(const std::string& name) const {
    if (unread_.contains(name)) Read(name);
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

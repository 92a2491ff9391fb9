#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/anim/StateMachine.h"
#include "engine/core/System.h"

namespace engine {

class Data;
class Engine;

/// Owns the state machines of data/anim, read and checked when the engine starts, and
/// checks that every Animator in the scenes and templates names one of them.
class AnimationSystem : public System {
public:
    /// Reads `data.folder()/anim/*.json`; throws DataError naming the file and the fault.
    explicit AnimationSystem(const Data& data);

    /// Every Animator names one of the machines.
    void CheckData(const Data& data) override;
    /// The machine called `name`, or nullptr.
    const anim::StateMachine* Find(const std::string& name) const;
    /// The engine's system, added on first use when no installer put it there.
    static AnimationSystem& Of(Engine& e);

private:
    void LoadFolder(const std::filesystem::path& folder);

    std::map<std::string, anim::StateMachine> machines_;
};

}  // namespace engine

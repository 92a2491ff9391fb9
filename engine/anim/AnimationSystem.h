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
    /// While `data` is not complete, each file is read when its machine is first asked for.
    explicit AnimationSystem(const Data& data);

    /// Reads the machines not read yet; every Animator names one of them.
    void CheckData(const Data& data) override;
    /// The machine called `name`, or nullptr; throws DataError for a bad file.
    const anim::StateMachine* Find(const std::string& name) const;
    /// The engine's system, added on first use when no installer put it there.
    static AnimationSystem& Of(Engine& e);

private:
    void Read(std::string name) const;  // a copy: the name leaves `unread_`

    // Filled as machines are read; a machine's address never changes once it is in.
    mutable std::map<std::string, anim::StateMachine> machines_;
    mutable std::map<std::string, std::filesystem::path> unread_;  // by name
};

}  // namespace engine

#pragma once

namespace engine {

class Data;
class GameObject;

/// A platform service that plugs into the frame (physics, drawing, audio). The engine
/// calls the hooks at fixed points of the frame order in docs/engine.md.
class System {
public:
    virtual ~System() = default;
    /// Physics phase: step the simulation and report contacts.
    virtual void Step() {}
    /// Drawing phase.
    virtual void Draw() {}
    /// `go` is about to be removed; its components still exist.
    virtual void OnObjectRemoved(GameObject& /*go*/) {}
    /// `go` (and its tree) became active or inactive in the hierarchy.
    virtual void OnActiveChanged(GameObject& /*go*/) {}
    /// A scene finished loading.
    virtual void OnSceneLoaded(int /*scene*/) {}
    /// Checks that what the scenes and templates of `data` name (sprites, clips, state
    /// machines) is among this system's own; throws DataError naming the file. Systems
    /// made while the data is complete check it when they are made; the others are called
    /// once it is (Engine::CompleteData).
    virtual void CheckData(const Data& /*data*/) {}
};

}  // namespace engine

#pragma once
#include <memory>

#include "engine/core/System.h"

namespace engine {

class Engine;
class GameObject;
class PhysicsWorld;

/// Plugs 2D physics into an engine: every engine gets one (see the installer in the
/// .cpp). Reads the layer matrix from data/physics.json, if the data folder has one.
class PhysicsSystem final : public System {
public:
    /// Throws DataError for a bad physics.json.
    explicit PhysicsSystem(const Engine& engine);
    ~PhysicsSystem() override;

    /// The running engine's physics, or nullptr if it has none.
    static PhysicsSystem* Current();
    PhysicsWorld& world() { return *world_; }
    /// Picks up the colliders and body of `go`; their Awake calls it.
    void Register(GameObject& go);

    void Step() override;
    void OnObjectRemoved(GameObject& go) override;
    void OnActiveChanged(GameObject& go) override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine

/*
 * Forwards the engine's steps and object events to one PhysicsWorld, which this system owns. The
 * layer matrix is read once, at construction.
 */
#include "engine/physics/PhysicsSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

namespace {
LayerMatrix ReadLayerMatrix(const Data& data) {
    const auto file = data.folder() / "physics.json";
    std::error_code ec;
    // With `ec`, a failed lookup counts as no file instead of throwing; either way every layer
    // pair collides.
    if (!std::filesystem::exists(file, ec)) return {};
    return LayerMatrix::FromJson(ReadJsonFile(file), data, Utf8(file));
}
}  // namespace

PhysicsSystem::PhysicsSystem(const Engine& engine)
    : world_(std::make_unique<PhysicsWorld>(ReadLayerMatrix(engine.data))) {}

// Defined here because the header only forward-declares PhysicsWorld, which unique_ptr must see
// whole to delete.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
    return Engine::Exists() ? Engine::Get().FindSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Step() {
    const float scale = Engine::Get().clock.timeScale();
    if (scale <= 0) return;  // paused: nothing moves and nothing is reported
    // Time scale stretches the one step, not the number of steps: at 0.5 the world advances half
    // of kStep.
    world_->Step(static_cast<float>(Clock::kStep) * scale);
}

void PhysicsSystem::Register(GameObject& go) {
    world_->Register(go);
}

void PhysicsSystem::OnObjectRemoved(GameObject& go) {
    world_->Remove(go);
}

void PhysicsSystem::OnActiveChanged(GameObject& go) {
    world_->DropInactive(go);
}

}  // namespace engine

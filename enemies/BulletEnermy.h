#pragma once
#include <cstdint>

#include "engine/core/Component.h"

/// A sting dropped by a flyer: it falls 3 units a second and drifts to one side at a
/// speed drawn anew every frame, and goes when it touches the player, when a clean-up zone
/// takes it or when the spawn switch is on. It is not attached to its flyer.
class BulletEnermy : public engine::Component {
public:
    int random = 0;          // drift side: 0 toward +x, 1 toward -x; drawn on its first frame
    float speed = 1.0f;      // speed factor
    uint64_t droppedBy = 0;  // id of the flyer that dropped it, for the trace

    static constexpr float kFall = 3.0f;      // units per second
    static constexpr float kMaxDrift = 2.5f;  // units per second

    /// Creates a sting from `sting` where `flyer` is, with no rotation.
    static void Drop(const engine::TemplateRef& sting, const engine::GameObject& flyer);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;
    /// A clean-up zone takes the sting.
    void RemovedByZone() { Report("removed", "zone"); }

private:
    void Remove(const char* why);
    void Report(const char* what, const char* why) const;
    bool gone_ = false;
};

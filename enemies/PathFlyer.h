#pragma once
#include <functional>
#include <string>
#include <vector>

#include "enemies/PathController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Trace.h"

/// What every flyer shares: it travels one of its template's paths with the path step,
/// sets animation triggers at waypoints, switches its trigger collider and, when it goes,
/// lowers its kind's live count once. The kinds are the classes built on it.
class PathFlyer : public engine::Component {
public:
    std::vector<engine::Ref<PathController>> PathToFollow;  // every path it can fly, by ID
    int pathID = 0;                                         // the chosen path
    int currentPathID = 0;  // waypoint index: the point of the path it is heading for
    float speed = 0;        // units per second
    float reachDistance = 0.2f;
    int spawnerID = 1;  // side: 1, or any other value for the second side

    /// The speed over the garden and on the way out.
    static constexpr float kGardenSpeed = 1.17f;

    void Fields(engine::FieldVisitor& v) override;

    /// The path of `id` in PathToFollow, or nullptr.
    const PathController* PathAt(int id) const;
    /// A clean-up zone takes the flyer: removed without touching its count.
    void RemovedByZone();
    /// The flyer has gone (shot, path finished, spawn switch or zone).
    bool gone() const { return gone_; }

protected:
    /// One path step on the chosen path; reports a new waypoint index. True when the path
    /// is finished.
    bool FollowPath();
    void SetTrigger(const char* name);
    void ResetTrigger(const char* name);
    void SwitchCollider(bool on);
    /// Lowers the live count and removes the flyer, once whatever happens in its frame.
    void Leave(const char* why);
    /// Writes an "enemy" event of this flyer; `more` adds its own keys.
    void Report(const char* what,
                const std::function<void(engine::Trace::Event&)>& more = nullptr) const;
    /// The live count of this kind goes down by one.
    virtual void LowerCount() = 0;

private:
    engine::Animator* anim_ = nullptr;
    bool gone_ = false;
};

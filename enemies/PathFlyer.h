#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "enemies/PathController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Trace.h"
#include "rules/FlyerKind.h"

/// One row of a flyer kind's waypoint schedule: what the flyer does in every frame in which
/// its waypoint index is from `first` to `last`, not only on arrival. The rows of a schedule
/// do not overlap; an index that no row holds does nothing.
struct WaypointStep {
    enum class Switch : int8_t { Keep, On, Off };
    int first = 0, last = 0;
    int trigger = 0;                 // the kind's animation trigger 1 to 6; 0 sets none
    bool changedName = false;        // the trigger's changed-colour name once it has changed
    float speed = 0;                 // the new speed from the next path step; 0 keeps it
    Switch collider = Switch::Keep;  // the trigger collider
    Switch shots = Switch::Keep;     // open to shots over the garden (OpenToShots)
    bool own = false;                // the kind's own step (OwnStep) follows
};

/// The names of a kind's animation triggers 1 to 6.
using FlyerTriggers = std::array<const char*, 6>;

/// A kind's waypoint schedule with its trigger names; `changed` names the triggers used
/// once the flyer has changed colour (none for most kinds, and null for a trigger without).
struct FlyerSchedule {
    std::span<const WaypointStep> steps;
    const FlyerTriggers* triggers = nullptr;
    const FlyerTriggers* changed = nullptr;
};

/// What every flyer shares: it travels one of its template's paths with the path step,
/// sets animation triggers at waypoints, switches its trigger collider and, when it goes,
/// lowers its kind's live count once. The kinds are the classes built on it. The debug
/// view's details show the path of every flyer alive.
class PathFlyer : public engine::Component, public engine::DebugDrawn {
public:
    std::vector<engine::Ref<PathController>> PathToFollow;  // every path it can fly, by ID
    int pathID = 0;                                         // the chosen path
    int currentPathID = 0;  // waypoint index: the point of the path it is heading for
    float speed = 0;        // units per second
    float reachDistance = 0.2f;
    int spawnerID = 1;     // side: 1, or any other value for the second side
    bool canShot = false;  // may drop stings now

    /// The speed over the garden and on the way out.
    static constexpr float kGardenSpeed = 1.17f;

    void Fields(engine::FieldVisitor& v) override;

    /// The path of `id` in PathToFollow, or nullptr.
    const PathController* PathAt(int id) const;
    /// A clean-up zone takes the flyer: removed without touching its count.
    void RemovedByZone();
    /// The flyer has gone (shot, path finished, spawn switch or zone).
    bool gone() const { return gone_; }

    bool DrawsAt(engine::DebugView view) const override {
        return view == engine::DebugView::Details && !gone_;
    }
    void DrawDebug(engine::DebugCanvas& canvas) const override;

protected:
    PathFlyer(FlyerKind kind, FlyerSchedule schedule) : kind_(kind), schedule_(schedule) {}

    /// One path step on the chosen path; reports a new waypoint index. True when the path
    /// is finished.
    bool FollowPath();
    /// The schedule's row for the current waypoint index, if any.
    void WaypointEvent();
    void SetTrigger(const char* name);
    void ResetTrigger(const char* name);
    void SwitchCollider(bool on);
    /// Lowers the live count and removes the flyer, once whatever happens in its frame.
    void Leave(const char* why);
    /// Writes an "enemy" event of this flyer; `more` adds its own keys.
    void Report(const char* what,
                const std::function<void(engine::Trace::Event&)>& more = nullptr) const;
    /// A schedule row opens the flyer to shots over the garden, or closes it.
    virtual void OpenToShots(bool on) { canShot = on; }
    /// The kind's own part of the schedule rows marked `own`.
    virtual void OwnStep() {}
    /// True once the flyer has changed colour: the schedule's changed names apply.
    virtual bool changedColour() const { return false; }

private:
    FlyerKind kind_;
    FlyerSchedule schedule_;
    engine::Animator* anim_ = nullptr;
    bool gone_ = false;
};

/*
 * Moves a flyer along its chosen path and applies the schedule row for the waypoint it is heading
 * for. FollowPath advances currentPathID, WaypointEvent reads it, and a speed set by a row takes
 * effect in the next FollowPath. Both ways of removal share gone_, so the first one wins.
 */
#include "enemies/PathFlyer.h"

#include "engine/anim/Movers.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "rules/ScoreManager.h"

void PathFlyer::Fields(engine::FieldVisitor& v) {
    v.Field("PathToFollow", PathToFollow);
    v.Field("currentPathID", currentPathID);
    v.Field("reachDistance", reachDistance);
    v.Field("spawnerID", spawnerID);
}

const PathController* PathFlyer::PathAt(int id) const {
    if (id < 0 || id >= static_cast<int>(PathToFollow.size())) return nullptr;
    return PathToFollow[id].get();
}

void PathFlyer::DrawDebug(engine::DebugCanvas& canvas) const {
    if (const PathController* path = PathAt(pathID)) path->DrawPath(canvas);
}

bool PathFlyer::FollowPath() {
    const PathController* path = PathAt(pathID);
    // A flyer without a path counts as finished, so its caller need not treat it apart.
    if (!path) return true;
    const int before = currentPathID;
    const bool finished = engine::PathStep(gameObject(), path->path_objs, currentPathID, speed,
                                           reachDistance, engine::Time::deltaTime());
    if (currentPathID != before) {
        const engine::Vec3 at = gameObject().position();
        Report("wp", [&](engine::Trace::Event& e) {
            e.Int("i", currentPathID).Num("x", at.x).Num("y", at.y);
        });
    }
    return finished;
}

void PathFlyer::WaypointEvent() {
    using Switch = WaypointStep::Switch;
    for (const WaypointStep& step : schedule_.steps) {
        // The test runs on every call, so a row's effects repeat for as long as the index stays in
        // its range.
        if (currentPathID < step.first || currentPathID > step.last) continue;
        if (step.speed > 0) speed = step.speed;
        if (step.shots != Switch::Keep) OpenToShots(step.shots == Switch::On);
        if (step.trigger > 0) {
            // Triggers count from 1 and the array from 0, so trigger 6 is element 5; the test
            // above keeps 0 from wrapping round.
            const auto n = static_cast<size_t>(step.trigger - 1);
            const char* changed = schedule_.changed ? (*schedule_.changed)[n] : nullptr;
            // A trigger without a changed name falls back to the normal one.
            const bool useChanged = step.changedName && changed && changedColour();
            SetTrigger(useChanged ? changed : (*schedule_.triggers)[n]);
        }
        if (step.collider != Switch::Keep) SwitchCollider(step.collider == Switch::On);
        // Runs last, so the kind's own step sees the speed, shots and collider already set by the
        // row.
        if (step.own) OwnStep();
        return;
    }
}

void PathFlyer::SetTrigger(const char* name) {
    if (!anim_) anim_ = GetComponent<engine::Animator>();
    if (anim_) anim_->SetTrigger(name);
}

void PathFlyer::ResetTrigger(const char* name) {
    if (!anim_) anim_ = GetComponent<engine::Animator>();
    if (anim_) anim_->ResetTrigger(name);
}

void PathFlyer::SwitchCollider(bool on) {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->enabled = on;
}

void PathFlyer::Leave(const char* why) {
    // Two causes in one frame, such as a shot and the path's end, must not lower the live count
    // twice.
    if (gone_) return;
    gone_ = true;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->DecreaseFlyer(kind_);
    Report("removed", [&](engine::Trace::Event& e) { e.Str("why", why); });
    engine::Destroy(gameObject());
}

void PathFlyer::RemovedByZone() {
    if (gone_) return;
    // A later Leave now returns at once, so the count stays as it was.
    gone_ = true;
    Report("removed", [](engine::Trace::Event& e) { e.Str("why", "zone"); });
}

void PathFlyer::Report(const char* what,
                       const std::function<void(engine::Trace::Event&)>& more) const {
    engine::Trace::Event e = engine::TraceEvent("enemy");
    e.Str("kind", TypeName()).Int("id", static_cast<int64_t>(gameObject().id())).Str("what", what);
    if (more) more(e);
}

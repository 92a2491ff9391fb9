#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "rules/FlyerKind.h"

/// What differs between the kinds for a spawner, besides the live count and limit that
/// ScoreManager keeps by kind: the flyer class its template must hold and how many paths a
/// flyer of the kind draws from on each side.
struct SpawnKind {
    const char* flyerClass;
    int pathsSideOne, pathsSideTwo;  // the length PathToFollow needs on each side
};

/// The shared part of every flyer spawner: spawn attempts every 0 to 3 s that create a
/// flyer of one kind at the spawner, as its child, while fewer of the kind are alive than
/// the level allows and the spawn switch is off.
class FlyerSpawner : public engine::Component {
public:
    static constexpr float kMaxWait = 3;

    static const SpawnKind& KindOf(FlyerKind kind);

protected:
    /// `side` is the spawnerID it gives: 1 or -1.
    explicit FlyerSpawner(int side) : side_(side) {}
    /// One attempt: waits 0 to 3 s, then creates a flyer of `kind` from `flyer` if the
    /// kind's live count is below its limit and the switch is off; `pickFlower` also lets
    /// it grab flowers. The count goes up in the same step.
    engine::Routine Attempt(FlyerKind kind, engine::TemplateRef flyer, bool pickFlower);
    /// Stops the game with a data error unless every path of `flyer`'s template resolves
    /// in this scene with enough points, as many as the kind needs on this side.
    void CheckTemplate(FlyerKind kind, const engine::TemplateRef& flyer) const;

private:
    int side_;
};

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "rules/FlyerKind.h"

/// What differs between the kinds for a spawner, besides the live count and limit that
/// ScoreManager keeps by kind: the flyer class its template must hold, how many paths a
/// flyer of the kind draws from on each side, and which of them.
struct SpawnKind {
    const char* flyerClass;
    int pathsSideOne, pathsSideTwo;       // the length PathToFollow needs on each side
    bool (*draws)(int side, int pathID);  // the flyer class's own choice of paths
};

/// The shared part of every flyer spawner: spawn attempts every 0 to 3 s that create a
/// flyer of one kind at the spawner, as its child, while fewer of the kind are alive than
/// the level allows and the spawn switch is off.
class FlyerSpawner : public engine::Component {
public:
    static constexpr float kMaxWait = 3;

    static const SpawnKind& KindOf(FlyerKind kind);

    /// How many points the path called `name` has in the scene being checked; none when
    /// the scene has no such path.
    using PathPoints = std::function<std::optional<size_t>(const std::string& name)>;
    /// Stops the game with a data error unless every template the spawner makes suits the
    /// paths of scene `scene`, which `points` gives: when its scene is built (Awake) and,
    /// for every scene of the data, at start-up (SpawnerDataCheck).
    virtual void CheckTemplates(const PathPoints& points, int scene) const = 0;
    void Awake() override;

protected:
    /// `side` is the spawnerID it gives: 1 or -1.
    explicit FlyerSpawner(int side) : side_(side) {}
    /// One attempt: waits 0 to 3 s, then creates a flyer of `kind` from `flyer` if the
    /// kind's live count is below its limit and the switch is off; `pickFlower` also lets
    /// it grab flowers. The count goes up in the same step.
    engine::Routine Attempt(FlyerKind kind, engine::TemplateRef flyer, bool pickFlower);
    /// Stops the game with a data error unless `flyer`'s template holds the kind's flyer
    /// class with a path list as long as the kind needs on this side, and every path of it
    /// that such a flyer draws has enough points in the scene.
    void CheckTemplate(FlyerKind kind, const engine::TemplateRef& flyer, const PathPoints& points,
                       int scene) const;

private:
    int side_;
};

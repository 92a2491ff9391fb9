#pragma once
#include <functional>
#include <string>

#include "ape/KingGrumboController.h"
#include "support/TestEngine.h"

namespace ape_test {

/// Frames of 1/60 s.
constexpr int kEntranceFrames = 252;  // 4.2 s
constexpr int kStepFrames = 120;      // 2 s between two steps down
/// Heights are sums of steps of 0.38 in single precision: up and down paths differ by a
/// few units in the last place.
constexpr float kHeightTolerance = 1e-6f;

/// A level board of the given scene type (the fixture scene of the same number; 4 is a
/// scene of no known type) with the game's own ape and hives placed on it. The ape's
/// entrance starts with the first frame.
class ApeScene {
public:
    explicit ApeScene(int scene, uint64_t seed = 1, bool withHive3 = false);

    testing_support::TestEngine e;
    KingGrumboController& ape() const { return *KingGrumboController::instance; }
    engine::GameObject& apeObject() const { return ape().gameObject(); }
    engine::Vec3 apePos() const { return apeObject().position(); }

    void Frames(int n) { e.Frames(n); }
    /// The number of the frame run last.
    int frame() { return static_cast<int>(e->clock.frame()); }
    /// Runs frames until `done` holds after one (at most `limit`); true if it did.
    bool RunUntil(const std::function<bool()>& done, int limit);
    /// A spray stand-in tagged `tag` touches the ape in the next frame, which is run.
    void Hit(const std::string& tag = "Bullet");
    /// Runs the entrance to its end and keeps the ape from throwing coconuts.
    void SkipEntrance();

private:
    void PlacePart(const std::string& name);
};

}  // namespace ape_test

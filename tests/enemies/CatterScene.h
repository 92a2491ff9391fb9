#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "enemies/CatterpillaController.h"
#include "support/TestEngine.h"

namespace catter_test {

using Points = std::vector<std::array<float, 2>>;

/// A straight test path of eight points from the upper right down to the left, a unit
/// apart: long enough for every point event.
Points EightPoints();

/// A small level board for caterpillars: the game state, the scene manager of scene type
/// `sceneType`, the spawn switch, the sound registry, and the six paths CatterPath0..5 the
/// caterpillar template names, each laid out as `points` (shifted by its index in x, so
/// the paths can be told apart).
class CatterScene {
public:
    explicit CatterScene(int sceneType, const Points& points = EightPoints(), uint64_t seed = 1);

    testing_support::TestEngine e;

    void Frames(int n) { e.Frames(n); }
    /// Runs frames until `done` holds after one (at most `limit`); true if it did.
    bool RunUntil(const std::function<bool()>& done, int limit);
    /// A caterpillar from the game's template, given `typePath` and `dir` as a spawner
    /// does; its setup runs in the next frame.
    CatterpillaController& Make(int typePath, int dir, engine::Vec3 at = {0, 0, 0});
    /// Where point `i` of path `path` lies.
    engine::Vec3 PointOf(int path, int i) const;
    /// `c` hears a contact begin with an object tagged `tag`.
    void Touch(CatterpillaController& c, const std::string& tag);
    /// The animation state of `c`.
    static const std::string& Look(const CatterpillaController& c);
    /// A caterpillar's "enemy" events of kind `what`.
    std::vector<nlohmann::json> Reports(const std::string& what);

private:
    Points points_;
};

}  // namespace catter_test

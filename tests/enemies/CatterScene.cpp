/*
 * Builds a small caterpillar level from JSON and lets tests step it, add caterpillars, fake
 * contacts and read the results. The constructor puts the managers and paths in place before it
 * runs one frame, because the level's state is applied in that frame. Make fills in its fields
 * before any further frame, so the caterpillar's setup finds them.
 */
#include "CatterScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace catter_test {

using nlohmann::json;

// Three units to the left, two down, then two to the left.
Points EightPoints() {
    return {{3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, -1}, {0, -2}, {-1, -2}, {-2, -2}};
}

CatterScene::CatterScene(int sceneType, const Points& points, uint64_t seed)
    : e(GRUMBO_DATA_DIR, seed), points_(points) {
    e->Instantiate(json{{"name", "Score"}, {"components", {{{"type", "ScoreManager"}}}}});
    e->Instantiate(json{{"name", "Sounds"}, {"components", {{{"type", "BackGroundSound"}}}}});
    e->Instantiate(
        json{{"name", "GameManager"},
             {"components", {{{"type", "GameManagerController"}, {"scenesNumber", sceneType}}}}});
    e->Instantiate(json{{"name", "Spawn"}, {"components", {{{"type", "TotalSpawner"}}}}});
    for (int p = 0; p < 6; ++p) {
        json pts = json::array();
        for (auto [x, y] : points) {
            // Points go in as a flat list of x, y pairs. These eight span five units, so a shift
            // of 10 keeps the paths apart: point 0 of path 2 lies at (23, 0). PointOf repeats this
            // shift and must change with it.
            pts.push_back(x + 10.f * p);
            pts.push_back(y);
        }
        e->Instantiate(json{{"name", "CatterPath" + std::to_string(p)},
                            {"components", {{{"type", "PathController"}}}},
                            {"points", pts}});
    }
    Frames(1);  // the game state applies level 1
}

bool CatterScene::RunUntil(const std::function<bool()>& done, int limit) {
    // The condition is asked only after a frame, so one that already holds still costs a frame,
    // and a limit of 0 gives false.
    for (int i = 0; i < limit; ++i) {
        e.Frames(1);
        if (done()) return true;
    }
    return false;
}

CatterpillaController& CatterScene::Make(int typePath, int dir, engine::Vec3 at) {
    engine::GameObject* go = e->Instantiate(engine::TemplateRef{"Catterpilla"}, at);
    auto* c = go->GetComponent<CatterpillaController>();
    c->typePath = typePath;
    c->dir = dir;
    return *c;
}

engine::Vec3 CatterScene::PointOf(int path, int i) const {
    return {points_[i][0] + 10.f * path, points_[i][1], 0};
}

void CatterScene::Touch(CatterpillaController& c, const std::string& tag) {
    engine::GameObject* other = e->Instantiate(json{{"name", "Toucher"}, {"tag", tag}});
    // The handler is called directly, so the toucher needs no collider and the layers play no
    // part.
    c.OnTriggerEnter2D(*other);
    e->Destroy(*other);
}

const std::string& CatterScene::Look(const CatterpillaController& c) {
    return c.GetComponent<engine::Animator>()->state();
}

std::vector<json> CatterScene::Reports(const std::string& what) {
    std::vector<json> out;
    for (auto& ev : e.Events("enemy"))
        if (ev["kind"] == "CatterpillaController" && ev["what"] == what) out.push_back(ev);
    return out;
}

}  // namespace catter_test

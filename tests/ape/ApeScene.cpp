/*
 * Builds a test board and drives it: the constructor loads a fixture scene and adds the game's own
 * parts, and the helpers run frames on that one engine. Hit and SkipEntrance advance the clock
 * themselves, so tests that count frames must include theirs.
 */
#include "ApeScene.h"

#include <nlohmann/json.hpp>

#include "rules/ScoreManager.h"

namespace ape_test {

ApeScene::ApeScene(int scene, uint64_t seed, bool withHive3)
    : e(std::string(GRUMBO_TEST_FIXTURES) + "/ape", seed) {
    e->LoadSceneNow(scene);
    PlacePart("ape");
    PlacePart("hives");
    if (withHive3) PlacePart("hive3");
}

void ApeScene::PlacePart(const std::string& name) {
    const auto path =
        std::filesystem::path(GRUMBO_DATA_DIR) / "scenes" / "parts" / (name + ".json");
    const auto part = nlohmann::json::parse(testing_support::ReadFile(path));
    for (const auto& object : part.at("objects")) e->Instantiate(object);
}

bool ApeScene::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        // The condition is tested after a frame, not before the first, and the run stops in the
        // frame that meets it.
        e.Frames(1);
        if (done()) return true;
    }
    return false;
}

void ApeScene::Hit(const std::string& tag) {
    const engine::Vec3 p = apePos();
    engine::GameObject* spray = e->Instantiate(
        nlohmann::json{{"name", "SprayStandIn"},
                       {"tag", tag},
                       {"layer", "Bullet"},
                       {"position", {p.x, p.y}},
                       {"components",
                        {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                         {{"type", "BoxCollider2D"}, {"size", {0.2, 0.4}}, {"isTrigger", true}}}}});
    e.Frames(1);
    e->Destroy(*spray);
}

void ApeScene::SkipEntrance() {
    Frames(1);
    // Written after the first frame, so that nothing run in that frame can replace the value.
    ScoreManager::throughCoconutFrequenc = 9;
    Frames(kEntranceFrames);
}

}  // namespace ape_test

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "enemies/CatterpillaController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "player/PlayerController.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

// Each level scene played with its own caterpillars, two to a row, by a player on the
// bottom floor who walks under the nearest caterpillar above it and sprays: with its first
// life only at those on the floors, with its second also at those in the trees, and with
// its third every spray is big, as after catching the power-up. Checked on the trace and the
// scene: the caterpillars keep to the row limits, come down the trees, turn at walls, are
// sent back, made harmless and killed by sprays, and one that reaches the player kills it.

namespace {

using engine::Key;
using nlohmann::json;

constexpr int kCap = 2;
constexpr float kReach = 0.2f;  // a caterpillar this close in x is sprayed from below

struct Seen {
    std::map<int, int> rowOf;  // caterpillar id -> row
    int deaths = 0;
    bool killedByTouch = false;
};

std::vector<CatterpillaController*> Alive(engine::Engine& e) {
    std::vector<CatterpillaController*> out;
    e.world.ForEach([&](engine::GameObject& go) {
        if (auto* c = go.GetComponent<CatterpillaController>(); c && !go.pendingDestroy())
            out.push_back(c);
    });
    return out;
}

/// The nearest caterpillar above the player that a spray can reach and is worth one:
/// shootable in the tree, or deadly on a higher floor.
const CatterpillaController* Target(engine::Engine& e, engine::Vec3 player, bool trees) {
    const CatterpillaController* best = nullptr;
    for (auto* c : Alive(e)) {
        const engine::Vec3 p = c->gameObject().position();
        const bool above = p.y > player.y + 0.65f && p.y < 0.2f;  // under the ape
        const bool worth = (trees && c->inTree && c->canBeShot) ||
                           (c->enableCreepUnderGround && c->gameObject().tag == "Enermy");
        if (!above || !worth) continue;
        if (!best ||
            std::abs(p.x - player.x) < std::abs(best->gameObject().position().x - player.x))
            best = c;
    }
    return best;
}

void Hold(engine::Engine& e, Key k, bool down) {
    if (e.input.Held(k) != down) e.input.Queue(k, down);
}

bool Touching(const CatterpillaController& c, engine::Vec3 player) {
    const engine::Vec3 p = c.gameObject().position();
    return std::abs(p.x - player.x) <= 0.18f + 0.22f + 0.02f && p.y < player.y + 0.66f &&
           p.y + 0.22f > player.y;
}

class CaterpillarPlay : public ::testing::TestWithParam<int> {};

TEST_P(CaterpillarPlay, CaterpillarsComeDownTurnAreSprayedAndKill) {
    testing_support::TestEngine e(GRUMBO_DATA_DIR, 5);
    e->LoadSceneNow(GetParam());
    e.Frames(1);
    const int type = GameManagerController::instance->scenesNumber;
    ScoreManager::totalCatterRow1 = ScoreManager::totalCatterRow2 = ScoreManager::totalCatterRow3 =
        kCap;
    ScoreManager::catterTreeSpeed = 1.8f;
    ScoreManager::catterGroundSpeed = 1.3f;
    ScoreManager::throughCoconutFrequenc = 13;  // no coconuts

    Seen seen;
    for (int f = 0; f < 120 * 60 && seen.deaths < 3; ++f) {
        PlayerController& player = *PlayerController::instance;
        const engine::Vec3 at = player.gameObject().position();
        if (seen.deaths == 2 && !player.isDead) {
            player.bigShot = true;
            player.timerBigShot = 60;
        }
        const CatterpillaController* target =
            player.isDead ? nullptr : Target(*e, at, seen.deaths >= 1);
        const float dx = target ? target->gameObject().position().x - at.x : 0;
        Hold(*e, Key::Left, target && dx < -kReach);
        Hold(*e, Key::Right, target && dx > kReach);
        Hold(*e, Key::Z, target && std::abs(dx) <= kReach);
        const bool wasDead = player.isDead;
        e.Frames(1);

        int perRow[4] = {};
        for (auto* c : Alive(*e)) ++perRow[CatterpillaController::RowOf(c->typePath)];
        for (int r = 1; r <= 3; ++r) ASSERT_LE(perRow[r], kCap) << "row " << r << " at " << f;
        ASSERT_LE(GameManagerController::instance->numCatter, 3 * kCap + 2);
        if (!wasDead && player.isDead) {
            ++seen.deaths;
            for (auto* c : Alive(*e))
                seen.killedByTouch |= c->gameObject().tag == "Enermy" && Touching(*c, at);
        }
    }

    std::map<std::string, int> what;
    std::set<int> landedRows;
    for (const json& ev : e.Events("enemy")) {
        if (ev["kind"] != "CatterpillaController") continue;
        if (ev["what"] == "setup")
            seen.rowOf[ev["id"]] = CatterpillaController::RowOf(ev["typePath"]);
        if (ev["what"] == "ground") landedRows.insert(seen.rowOf[ev["id"]]);
        ++what[ev["what"] == "removed" ? "removed-" + ev["why"].get<std::string>()
                                       : ev["what"].get<std::string>()];
    }
    EXPECT_GE(what["turn"], 1);
    EXPECT_GE(what["idle"], 1) << "a small spray made one harmless on a floor";
    EXPECT_GE(what["removed-shot"], 1);
    EXPECT_EQ(seen.deaths, 3);
    EXPECT_TRUE(seen.killedByTouch);
    if (type == 2) return;
    EXPECT_EQ(landedRows, (std::set<int>{1, 2, 3})) << "every row came down its trees";
    EXPECT_GE(what["back"], 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CaterpillarPlay, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace

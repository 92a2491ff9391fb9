#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/BeeController2.h"
#include "enemies/FlyerBoard.h"
#include "enemies/PathFlyer.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

using enemies_test::FlyerBoard;
using enemies_test::json;

// One row of a kind's waypoint events as the flyer must show them: in every frame in which
// it heads for a point from `first` to `last` it sets `trigger`; a speed, collider or
// shots value (-1: unchanged) holds from then on. `clearedAfter` > 0: the trigger is taken
// back that many frames after each setting, so it reads as clear from then on.
struct Row {
    int first, last;
    std::string trigger;
    float speed = 0;
    int collider = -1;
    int shots = -1;
    int clearedAfter = 0;
};

std::vector<Row> WayIn(const std::string& names) {
    return {{2, 4, names + "2"}, {5, 6, names + "3"}, {7, 9, names + "4"}, {10, 11, names + "5"}};
}

std::vector<Row> WayOut(const std::string& names, const std::string& suffix = "") {
    std::vector<Row> rows;
    for (int i = 52; i <= 56; ++i) rows.push_back({i, i, names + std::to_string(57 - i) + suffix});
    return rows;
}

std::vector<Row> Join(std::vector<std::vector<Row>> parts) {
    std::vector<Row> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A flower stealer: open over the garden from 12, closed again at 55.
std::vector<Row> Stealer(const std::string& names) {
    std::vector<Row> out = WayOut(names);
    out[3].collider = 0;
    out[3].shots = 0;
    return Join({WayIn(names), {{12, 13, names + "6", 1.17f, 1, 1}}, out});
}

std::vector<Row> SplittingBee(const std::string& suffix) {
    std::vector<Row> out = WayOut("Bee2FlyAnim", suffix);
    out[0].shots = 0;
    return Join({WayIn("Bee2FlyAnim"),
                 {{12, 12, "Bee2FlyAnim6", 0, -1, 1, 3}, {51, 51, "Bee2FlyAnim6"}},
                 out});
}

std::vector<Row> DashingBee() {
    std::vector<Row> out = WayOut("Bee3FlyAnim");
    out[3].collider = 0;
    return Join({WayIn("Bee3FlyAnim"),
                 {{12, 13, "Bee3FlyAnim6", 1.17f, 1}, {29, 29, "", 10}, {30, 30, "", 1.17f}},
                 out});
}

struct KindCase {
    const char* name;
    const char* type;
    float startSpeed;
    bool colliderAtStart;
    std::vector<Row> rows;
    int changesColourAt = 0;  // waypoint at which the test changes the flyer's colour
};

// What the flyer showed after one frame.
struct Seen {
    std::set<std::string> triggers;
    float speed;
    bool collider, shots;
};

// Flies a flyer of `c` along the board's 60-point line and keeps what it showed after
// every frame, by the waypoint it was heading for then.
std::map<int, std::vector<Seen>> Fly(const KindCase& c) {
    FlyerBoard b;
    ScoreManager::beeSpeed1 = ScoreManager::beeSpeed2 = ScoreManager::beeSpeed3 =
        ScoreManager::beeSpeed4 = 3;
    engine::GameObject& go =
        b.Make({{"name", c.type},
                {"tag", "Enermy"},
                {"layer", "Flyer"},
                {"position", {-10, 0}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                  {{"type", "BoxCollider2D"}, {"size", {0.36, 0.3}}, {"isTrigger", true}},
                  {{"type", "Animator"}},
                  {{"type", c.type}, {"PathToFollow", FlyerBoard::Paths(69)}}}}});
    auto* flyer = go.GetComponent<PathFlyer>();
    auto* anim = go.GetComponent<engine::Animator>();
    auto* box = go.GetComponent<engine::BoxCollider2D>();
    auto* bee2 = go.GetComponent<BeeController2>();
    std::map<int, std::vector<Seen>> seen;
    // The flyer is removed at the end of the frame its path finishes in.
    for (const engine::ObjectRef alive = &go; alive;) {
        b.e.Frames(1);
        if (!alive) break;
        if (bee2) {
            EXPECT_EQ(bee2->enableToCol, bee2->canShot) << flyer->currentPathID;
        }
        seen[flyer->currentPathID].push_back(
            {anim->triggers(), flyer->speed, box->enabled, flyer->canShot});
        for (const std::string& t : std::set<std::string>(anim->triggers())) anim->ResetTrigger(t);
        if (bee2 && flyer->currentPathID == c.changesColourAt) bee2->beeState2 = true;
    }
    return seen;
}

// Every kind's waypoint schedule as the flyer shows it at each point of a path, frame by
// frame: triggers, speed, trigger collider and whether it is open to shots.
TEST(WaypointSchedule, EveryKindShowsItsEventsInEveryFrameAtEachPoint) {
    const KindCase cases[] = {
        {"blue bee", "BeeController1", 3, false, Stealer("BeeFlyAnim")},
        {"bee 4", "BeeController4", 3, false, Stealer("Bee4FlyAnim")},
        {"butterfly", "ButterController", 2, false, Stealer("ButterFlyAnim")},
        {"splitting bee", "BeeController2", 3, true, SplittingBee("")},
        {"changed splitting bee", "BeeController2", 3, true, SplittingBee("b"), 20},
        {"dashing bee", "BeeController3", 3, false, DashingBee()},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<int, std::vector<Seen>> seen = Fly(c);
        ASSERT_EQ(seen.size(), 59u) << "points 1 to 59 each for a frame at least";
        float speed = c.startSpeed;
        bool collider = c.colliderAtStart, shots = false;
        for (const auto& [index, frames] : seen) {
            const Row* row = nullptr;
            for (const Row& r : c.rows)
                if (index >= r.first && index <= r.last) row = &r;
            if (row && row->speed > 0) speed = row->speed;
            if (row && row->collider >= 0) collider = row->collider == 1;
            if (row && row->shots >= 0) shots = row->shots == 1;
            for (size_t k = 0; k < frames.size(); ++k) {
                std::set<std::string> triggers;
                const bool cleared =
                    row && row->clearedAfter > 0 && k >= static_cast<size_t>(row->clearedAfter);
                if (row && !row->trigger.empty() && !cleared) triggers = {row->trigger};
                EXPECT_EQ(frames[k].triggers, triggers) << "point " << index << " frame " << k;
                EXPECT_FLOAT_EQ(frames[k].speed, speed) << "point " << index << " frame " << k;
                EXPECT_EQ(frames[k].collider, collider) << "point " << index << " frame " << k;
                EXPECT_EQ(frames[k].shots, shots) << "point " << index << " frame " << k;
            }
        }
    }
}

}  // namespace

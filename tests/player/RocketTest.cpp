#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ape/KingGrumboController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "player/Rocket.h"
#include "player/Spray.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;

constexpr int kEntranceFrames = 252;
constexpr int kSwingFrames = 21;  // 0.35 s

// The ape's heights as its steps of 0.38 sum in single precision: the entrance height,
// the same height reached again by climbing, and the height that releases the rocket.
constexpr float kEntrance = 2.635f;
constexpr float kAfterEntrance = kEntrance - 0.38f - 0.38f - 0.38f;
constexpr float kClimbed = kAfterEntrance + 0.38f + 0.38f + 0.38f;
constexpr float kHigh = kClimbed + 0.38f;

/// The game's first level scene without its enemies, with the ape kept from throwing.
class RocketBoard {
public:
    RocketBoard() : e(testing_support::CalmAssets()) {
        e->LoadSceneNow(1);
        e.Frames(1);
        ScoreManager::throughCoconutFrequenc = 9;
    }

    testing_support::TestEngine e;
    KingGrumboController& ape() const { return *KingGrumboController::instance; }
    PlayerController& player() const { return *PlayerController::instance; }
    Rocket& rocket() const { return *Rocket::instance; }
    engine::Vec2 at() const { return rocket().gameObject().position().xy(); }
    void Frames(int n) { e.Frames(n); }

    /// Takes the ape out of play: it hangs where a test puts it, shootable or not.
    void HoldApe(float y, bool canBeShot) {
        ape().enabled = false;
        ape().StopAllRoutines();
        ape().gameObject().SetPosition({0, y, 0});
        ape().canBeShot = canBeShot;
    }
    /// A spray stand-in touches the ape in the next frame; then the step up runs out.
    void Hit() {
        const engine::Vec3 p = ape().gameObject().position();
        engine::GameObject* spray = e->Instantiate(
            json{{"name", "SprayStandIn"},
                 {"tag", "Bullet"},
                 {"layer", "Bullet"},
                 {"position", {p.x, p.y}},
                 {"components",
                  {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                   {{"type", "BoxCollider2D"}, {"size", {0.2, 0.4}}, {"isTrigger", true}}}}});
        Frames(1);
        e->Destroy(*spray);
        Frames(25);
    }
    /// A solid box across the rocket's fall line at height `y`, tagged `tag`.
    void Shelf(float y, const std::string& tag = "Untagged") {
        e->Instantiate(json{{"name", "Shelf"},
                            {"tag", tag},
                            {"position", {rocket().secondPos.x, y}},
                            {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 0.2}}}}}});
    }
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (auto& ev : e.Events("rocket")) out.push_back(ev["what"]);
        return out;
    }
};

/// The marks of a rocket that swings from its first frame on: 0.35 s at the side, 0.35 s
/// at rest, and the next swing from the frame after the last one ended.
std::string Swings(size_t frames) {
    std::string out;
    while (out.size() < frames)
        out += std::string(kSwingFrames, 's') + std::string(kSwingFrames + 1, 'r');
    return out.substr(0, frames);
}

TEST(Rocket, RestsBelowTheBandSwingsInItWhileTheApeCanBeShotAndDropsAbove) {
    ASSERT_LT(static_cast<double>(kEntrance), 2.635) << "the entrance height lies below the band";
    ASSERT_GE(static_cast<double>(kClimbed), 2.635) << "the climbed height lies in it";
    struct Case {
        float y;
        bool canBeShot;
        bool swings, drops;
    } cases[] = {
        {kEntrance, true, false, false}, {kClimbed, true, true, false},
        {kClimbed, false, false, false}, {2.9f, true, true, false},
        {kHigh, true, false, true},      {kHigh, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ape at " << c.y << (c.canBeShot ? "" : ", not shootable"));
        RocketBoard b;
        b.HoldApe(c.y, c.canBeShot);
        std::vector<engine::Vec2> path;
        // A dropped rocket leaves the field in under a second.
        for (int i = 0; i < (c.drops ? 30 : 3 * kSwingFrames); ++i) {
            b.Frames(1);
            path.push_back(b.at());
        }
        const Rocket& r = b.rocket();
        EXPECT_EQ(r.fallDown, c.drops);
        if (c.drops) {
            EXPECT_EQ(path.back().x, r.secondPos.x);
            EXPECT_LT(path.back().y, r.secondPos.y - 1) << "it falls";
            continue;
        }
        // One mark a frame: 'r' at rest, 's' at the side.
        std::string marks;
        for (engine::Vec2 p : path) marks += p == r.firstPos ? 'r' : p == r.secondPos ? 's' : '?';
        EXPECT_EQ(marks, c.swings ? Swings(marks.size()) : std::string(marks.size(), 'r'));
    }
}

TEST(Rocket, TheDropStartsFromTheSidePositionWhetherOrNotASwingRuns) {
    for (int swingFrames : {0, 5, kSwingFrames + 5}) {
        SCOPED_TRACE(swingFrames);
        RocketBoard b;
        b.HoldApe(kClimbed, swingFrames > 0);
        b.Frames(swingFrames + 1);
        b.ape().gameObject().SetPosition({0, kHigh, 0});
        b.Frames(1);
        const Rocket& r = b.rocket();
        ASSERT_TRUE(r.fallDown);
        const engine::Vec2 first = b.at();
        EXPECT_EQ(first.x, r.secondPos.x);
        EXPECT_NEAR(first.y, r.secondPos.y, 0.01f);
        b.Frames(20);
        EXPECT_EQ(b.at().x, r.secondPos.x) << "no swing moves it once it is released";
        EXPECT_LT(b.at().y, first.y - 0.5f);
    }
}

TEST(Rocket, PushingTheApeHighDropsItOntoThePlayerWhoGetsTheBigShotPeriod) {
    RocketBoard b;
    b.Frames(kEntranceFrames);
    b.player().gameObject().SetPosition({b.rocket().secondPos.x, -2.9f, 0});
    for (int hit = 0; hit < 8 && !b.rocket().fallDown; ++hit) b.Hit();
    ASSERT_TRUE(b.rocket().fallDown) << "eight hits lift the ape from 1.495 to 3.015";
    EXPECT_NEAR(b.ape().CurrPosY(), kHigh, 1e-6f);
    for (int i = 0; i < 90 && Rocket::instance; ++i) b.Frames(1);
    EXPECT_FALSE(Rocket::instance) << "caught, the rocket is gone";
    EXPECT_TRUE(b.player().bigShot);
    EXPECT_GT(b.player().timerBigShot, 14);
    const auto reports = b.Reports();
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[reports.size() - 2], "fall");
    EXPECT_EQ(reports.back(), "caught");
    bool played = false;
    for (auto& ev : b.e.Events("play")) played = played || ev["name"] == "getrocket";
    EXPECT_TRUE(played);
}

TEST(Rocket, AMissGivesNothingAndLeavesTheField) {
    RocketBoard b;
    b.player().gameObject().SetPosition({-1.5f, -2.9f, 0});
    b.HoldApe(kHigh, true);
    bool below = false;  // through the garden bed, which it must not lie on
    for (int i = 0; i < 120 && Rocket::instance; ++i) {
        b.Frames(1);
        if (Rocket::instance) below = below || b.at().y < -2.95f;
    }
    EXPECT_TRUE(below);
    EXPECT_FALSE(Rocket::instance) << "removed below the field";
    EXPECT_FALSE(b.player().bigShot);
}

TEST(Rocket, OnlyThePlayerCatchesIt) {
    RocketBoard b;
    b.Shelf(0);
    b.HoldApe(kHigh, true);
    b.Frames(90);
    ASSERT_TRUE(Rocket::instance) << "a collision with anything else leaves it be";
    EXPECT_NEAR(b.at().y, 0.35f, 0.05f) << "it lies on the shelf";
    EXPECT_FALSE(b.player().bigShot);
}

TEST(Rocket, SpraysPassThroughIt) {
    RocketBoard b;
    b.HoldApe(kAfterEntrance, false);  // out of the spray's way
    const engine::Vec2 at = b.at();
    engine::GameObject* spray =
        engine::Instantiate(engine::TemplateRef{"BigBullet"}, {at.x, at.y - 0.3f, 0});
    ASSERT_TRUE(spray);
    b.Frames(5);
    EXPECT_FALSE(spray->GetComponent<Spray>()->inCol);
}

TEST(Rocket, AReleasedRocketIsNeverPutBackNotEvenByTheBoardReset) {
    RocketBoard b;
    b.Shelf(0);
    b.HoldApe(kHigh, true);
    b.Frames(90);
    const engine::Vec2 lying = b.at();
    b.ape().enabled = true;
    b.player().DiedByTimer();
    for (int i = 0; i < 8 * 60 && b.player().isDead; ++i) b.Frames(1);
    ASSERT_FALSE(b.player().isDead) << "the board was reset";
    b.Frames(kEntranceFrames);
    EXPECT_TRUE(b.rocket().fallDown);
    EXPECT_EQ(b.at(), lying);
    const auto reports = b.Reports();
    EXPECT_EQ(reports.back(), "fall") << "no rest or swing after the release";
}

}  // namespace

/*
 * Follows a thrown coconut on a small board from its straight approach through a pause and a chain
 * of equal flight segments to its removal. A typical test builds a CoconutBoard, skips the
 * entrance, launches through one of the two spawners and then steps whole frames. What happened is
 * read both from the component's own fields and from the "coconut" events, which are told apart by
 * their "what" value. Flight speed and throw frequency are static ScoreManager fields, so a test
 * sets them directly once its board exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CoconutBoard.h"
#include "player/Spray.h"
#include "rules/TotalSpawner.h"

namespace {

using ape_test::CoconutBoard;
using nlohmann::json;

// The ape's height right after its entrance, as its steps of 0.38 sum in single precision.
constexpr float kAtApe = 2.635f - 0.38f - 0.38f - 0.38f;

std::vector<json> CoconutEvents(CoconutBoard& b, const char* what) {
    std::vector<json> out;
    for (auto& ev : b.e.Events("coconut"))
        if (ev["what"] == what) out.push_back(ev);
    return out;
}

/// Runs frames until the coconut has begun its first flight segment (at most a second).
void RunToFlight(CoconutBoard& b) {
    // The condition is tested before each frame, so the run stops in the very frame that reports
    // "fly", when the first segment has already moved once. A failed ASSERT leaves only this
    // helper, not the calling test.
    for (int i = 0; i < 60 && CoconutEvents(b, "fly").empty(); ++i) b.Frames(1);
    ASSERT_FALSE(CoconutEvents(b, "fly").empty()) << "no flight began";
}

TEST(Coconut, ApproachesStraightToHalfAUnitAboveTheApeWhateverItsSpawnHeight) {
    // The target is 1.495 + 0.5 = 1.995, so two of these starts lie above it, one at it and one
    // below it.
    for (float spawnY : {3.4f, 2.6f, 1.995f, 0.5f}) {
        SCOPED_TRACE(spawnY);
        CoconutBoard b;
        b.SkipEntrance();
        ASSERT_EQ(b.ape().CurrPosY(), kAtApe);
        const uint64_t spawned = b.e->clock.frame() + 1;
        Coconut& c = b.Launch(b.left(), {-0.69f, spawnY});
        const float target = kAtApe + 0.5f;
        std::vector<engine::Vec3> path{c.gameObject().position()};
        for (int i = 0; i < 40; ++i) {
            b.Frames(1);
            path.push_back(c.gameObject().position());
        }
        const auto fly = CoconutEvents(b, "fly");
        ASSERT_FALSE(fly.empty());
        // Turns the event's frame number into an index: path[flight] is the position in the frame
        // that reports the first segment, path[flight - 1] the last one of the pause. At 60 frames
        // a second the approach takes 30 frames and the pause a little over one, hence 32 or 33.
        const size_t flight = fly[0]["f"].get<uint64_t>() - spawned;
        // 0.5 s of approach, 0.02 s of pause, then the first segment.
        EXPECT_GE(flight, 32u);
        EXPECT_LE(flight, 33u);
        for (size_t i = 0; i < flight; ++i) {
            EXPECT_EQ(path[i].x, -0.69f) << "frame " << i;
            if (i > 0) {
                EXPECT_LE(std::fabs(path[i].y - target), std::fabs(path[i - 1].y - target))
                    << "frame " << i;
            }
        }
        EXPECT_EQ(path[flight - 1].y, target);
        EXPECT_EQ(path[flight - 3].y, target) << "the pause holds it at the end of the approach";
        EXPECT_NE(path[flight].y, target) << "the first segment moves in the frame it starts";
    }
}

TEST(Coconut, EachSegmentTakesWholeFramesAndReadsTheRateAnew) {
    CoconutBoard b;
    b.SkipEntrance();
    b.SidelinePlayer();
    Coconut& c = b.Launch(b.right(), {0.6f, 2.6f});
    RunToFlight(b);
    ASSERT_EQ(ScoreManager::throughCoconutSpeed, 11);
    const engine::Vec2 first = c.startPos;
    EXPECT_EQ(first, (engine::Vec2{0.6f, kAtApe + 0.5f}));
    // At a rate of 11 a segment's progress passes 1 in its sixth frame; the next segment
    // starts in the frame after and moves in it, from the exact end of the last one.
    for (int k = 1; k <= 4; ++k) {
        // The first segment has had one frame already, so six more finish it and put the coconut
        // one frame into the next. At 11/60 a frame, progress is 0.917 after five frames and 1.1
        // after six. A segment subtracts dir from its start: for k = 2 the start height is 1.995 -
        // 1.1 = 0.895.
        b.Frames(6);
        EXPECT_EQ(CoconutEvents(b, "fly").size(), static_cast<size_t>(k + 1));
        EXPECT_NEAR(c.startPos.x, first.x - k * c.dir.x, 1e-5f) << "segment " << k;
        EXPECT_NEAR(c.startPos.y, first.y - k * 0.55f, 1e-5f) << "segment " << k;
        EXPECT_NEAR(c.gameObject().position().y, c.startPos.y - 0.55f * 11 / 60, 1e-5f);
    }
    ScoreManager::throughCoconutSpeed = 15;  // a quarter per frame: four frames a segment
    b.Frames(6);                             // the running segment ends at the old rate
    // Counted one frame into the first segment at the new rate. At 15/60 = 0.25 a frame, eight
    // more frames start exactly two segments.
    const auto before = CoconutEvents(b, "fly").size();
    EXPECT_EQ(CoconutEvents(b, "fly").back()["rate"], 15);
    b.Frames(8);
    EXPECT_EQ(CoconutEvents(b, "fly").size(), before + 2);
}

TEST(Coconut, ATouchMidSegmentFinishesTheSegmentThenHoldsItThereStillSpinning) {
    CoconutBoard b;
    b.SkipEntrance();
    b.SidelinePlayer();
    Coconut& c = b.Launch(b.left(), {-0.69f, 2.6f});
    RunToFlight(b);
    b.Frames(6 + 2);  // two frames into the second segment
    // startPos already belongs to the second segment, so the end is known before the touch: the
    // start minus dir.
    const engine::Vec2 end = c.startPos - c.dir;
    const engine::Vec3 at = c.gameObject().position();
    // The real player is sidelined, so the contact comes from a bare trigger box with the Player
    // tag.
    b.e->Instantiate(json{
        {"name", "Catcher"},
        {"tag", "Player"},
        {"position", {at.x, at.y}},
        {"components", {{{"type", "BoxCollider2D"}, {"size", {0.2, 0.2}}, {"isTrigger", true}}}}});
    b.Frames(1);
    EXPECT_TRUE(c.headShot);
    EXPECT_EQ(CoconutEvents(b, "head").size(), 1u);
    EXPECT_NE(c.gameObject().position().xy(), end) << "the segment is still running";
    b.Frames(3);
    EXPECT_EQ(c.gameObject().position().xy(), end);
    const float turned = c.gameObject().rotation();
    b.Frames(60);
    EXPECT_EQ(c.gameObject().position().xy(), end);
    EXPECT_EQ(CoconutEvents(b, "fly").size(), 2u) << "no segment after the touch";
    EXPECT_NE(c.gameObject().rotation(), turned) << "it keeps spinning";
}

TEST(Coconut, SpinsByASteppedAngleWhoseRunningSumIsItsRotation) {
    CoconutBoard b;
    b.SkipEntrance();
    b.SidelinePlayer();
    Coconut& c = b.Launch(b.right(), {0.6f, 2.6f});
    // Stopped on the first segment so that it stays on the board while it spins.
    c.headShot = true;
    RunToFlight(b);
    std::vector<int> angles;
    std::vector<uint64_t> when;
    double sum = 0;
    int last = c.angle;
    for (int i = 0; i < 40 * 6; ++i) {
        b.Frames(1);
        if (c.angle == last) continue;
        last = c.angle;
        angles.push_back(c.angle);
        when.push_back(b.e->clock.frame());
        sum += c.angle;
        // Each step turns the object by the current angle, so the rotation runs -10, -30, -60 and
        // so on. Taking the remainder by 360 ignores whole turns.
        EXPECT_NEAR(std::remainder(c.gameObject().rotation() - sum, 360.0), 0, 1e-3)
            << "step " << angles.size();
    }
    // The 35 values from -10 to -350, then 0, -10 and -20, make 38; 240 frames at six a step leave
    // room for 40.
    ASSERT_GE(angles.size(), 38u);
    std::vector<int> expected;
    for (int a = -10; a > -360; a -= 10) expected.push_back(a);
    expected.push_back(0);
    expected.push_back(-10);
    expected.push_back(-20);
    angles.resize(expected.size());
    EXPECT_EQ(angles, expected);
    for (size_t i = 1; i < 36; ++i) EXPECT_EQ(when[i] - when[i - 1], 6u) << "0.1 s a step";
}

TEST(Coconut, EachSpawnerDrawsTheDriftOfItsSideAcrossSeeds) {
    struct Side {
        bool right;
        float low;
    };
    std::vector<float> lefts, rights;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        CoconutBoard b(seed);
        for (int i = 0; i < 60; ++i) {
            b.left().Spawn();
            b.right().Spawn();
        }
        b.Frames(1);
        for (Coconut* c : b.Coconuts()) {
            EXPECT_EQ(c->dir.y, 0.55f);
            const CoconutSpawner& from = c->rightCoconut ? static_cast<CoconutSpawner&>(b.right())
                                                         : static_cast<CoconutSpawner&>(b.left());
            EXPECT_EQ(c->startPos, from.gameObject().position().xy());
            (c->rightCoconut ? rights : lefts).push_back(c->dir.x);
        }
    }
    ASSERT_EQ(lefts.size(), 300u);
    ASSERT_EQ(rights.size(), 300u);
    // Both sides share the upper bound and differ in the lower one. Because a segment subtracts
    // dir, a negative dir.x carries a coconut to the right. A finite set of draws need not hit a
    // bound exactly, hence the margin of 0.03.
    for (auto [draws, side] :
         {std::pair{&lefts, Side{false, -0.3125f}}, std::pair{&rights, Side{true, -0.095f}}}) {
        SCOPED_TRACE(side.right ? "right" : "left");
        const auto [lo, hi] = std::minmax_element(draws->begin(), draws->end());
        EXPECT_GE(*lo, side.low);
        EXPECT_LE(*hi, 0.095f);
        EXPECT_LT(*lo, side.low + 0.03f) << "the draws reach down to the side's bound";
        EXPECT_GT(*hi, 0.095f - 0.03f);
    }
}

TEST(Coconut, TouchingThePlayerKillsItAndTheSwitchThenRemovesEveryCoconut) {
    CoconutBoard b;
    b.SkipEntrance();
    Coconut& hit = b.Launch(b.left(), {-0.69f, 2.6f});
    b.Launch(b.right(), {0.6f, 2.6f});
    RunToFlight(b);
    const engine::Vec3 at = hit.gameObject().position();
    b.player().gameObject().SetPosition({at.x, at.y - 0.3f, 0});
    b.Frames(1);
    EXPECT_TRUE(b.player().isDead) << "the coconut's tag is deadly";
    EXPECT_TRUE(hit.headShot);
    // The touched coconut stays on the board beside the flying one until the switch turns on; one
    // frame later both must be gone.
    ASSERT_EQ(b.Coconuts().size(), 2u);
    for (int i = 0; i < 60 && !TotalSpawner::instance->unEnable; ++i) b.Frames(1);
    ASSERT_TRUE(TotalSpawner::instance->unEnable) << "the death sequence turns the switch on";
    b.Frames(1);
    EXPECT_TRUE(b.Coconuts().empty());
    const auto removed = CoconutEvents(b, "removed");
    ASSERT_EQ(removed.size(), 2u);
    for (auto& ev : removed) EXPECT_EQ(ev["why"], "switch");
}

TEST(Coconut, OneThatFallsOutOfTheFieldIsRemovedBelowIt) {
    CoconutBoard b;
    b.SkipEntrance();
    b.SidelinePlayer();
    b.Launch(b.left(), {-0.69f, 2.2f});
    // Approach and pause use about 32 frames. The other 148 hold some 24 segments of 0.55 each,
    // about 13 units of fall.
    b.Frames(3 * 60);
    EXPECT_TRUE(b.Coconuts().empty());
    const auto removed = CoconutEvents(b, "removed");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]["why"], "zone");
}

TEST(Coconut, SpraysPassThroughCoconuts) {
    CoconutBoard b;
    b.SkipEntrance();
    b.SidelinePlayer();
    Coconut& c = b.Launch(b.right(), {1.6f, 2.6f});  // clear of the ape
    c.headShot = true;                               // it stays on its first segment
    RunToFlight(b);
    b.Frames(6);
    const engine::Vec3 at = c.gameObject().position();
    engine::GameObject* spray =
        engine::Instantiate(engine::TemplateRef{"Bullet"}, {at.x, at.y - 0.1f, 0});
    ASSERT_TRUE(spray);
    b.Frames(5);
    EXPECT_FALSE(spray->GetComponent<Spray>()->inCol);
}

TEST(Coconut, TheApeThrowsThroughTheSpawnerOfItsSide) {
    // Seeds that between them throw to both sides; one throw each, since the throw's
    // closing step down leaves the ape too low for another.
    int seen[2] = {0, 0};
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        CoconutBoard b(seed);
        ScoreManager::throughCoconutFrequenc = -1;  // every draw throws
        b.SkipEntrance();
        b.SidelinePlayer();
        b.Frames(121);
        const auto spawns = CoconutEvents(b, "spawn");
        ASSERT_EQ(spawns.size(), 1u) << "seed " << seed;
        const bool right = spawns[0]["side"] == "right";
        ++seen[right];
        json pose;
        // The pose is taken from the ape's event in the frame of the spawn. If there is none, pose
        // stays null and the comparison below fails.
        for (auto& ev : b.e.Events("ape"))
            if (ev["f"] == spawns[0]["f"]) pose = ev["pose"];
        EXPECT_EQ(pose, right ? 10 : 9) << "seed " << seed;
        const auto made = b.Coconuts();
        ASSERT_EQ(made.size(), 1u);
        const CoconutSpawner& from = right ? static_cast<CoconutSpawner&>(b.right())
                                           : static_cast<CoconutSpawner&>(b.left());
        EXPECT_EQ(made[0]->rightCoconut, right);
        // The x values are equal only while the coconut is still on its vertical approach or in
        // its pause, before a segment adds drift.
        EXPECT_EQ(made[0]->gameObject().position().x, from.gameObject().position().x);
    }
    // Without these two checks, eight seeds that all threw to one side would pass with the other
    // spawner untried.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace

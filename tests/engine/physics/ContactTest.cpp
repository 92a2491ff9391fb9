// Trigger and collision begins: which pairs make them, once per touch, in which frame,
// and how switching colliders, bodies and objects off and on changes them.
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

using namespace engine;

// ---- trigger begins once per overlap ----

enum class Move { ByPosition, ByVelocity, ByParent };

struct OverlapCase {
    const char* label;
    const char* moverBody;  // "" for a collider without a body
    const char* stillBody;
    bool triggerOnMover;
    bool triggerOnStill;
    Move move;
    bool reported;  // whether this kind of pair makes trigger begins at all
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.label;
}

class TriggerOverlap : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

// The mover passes through the still box, turns round and passes through it again: two
// overlaps. Each must be reported once, to both sides, in the frame in which the boxes
// first overlap (the oracle is the boxes' own positions after each frame).
TEST_P(TriggerOverlap, BeginsOnceInTheFrameTheBoxesFirstOverlap) {
    const OverlapCase& c = GetParam();
    GameObject& still = Box({.name = "Still",
                             .pos = {0, 0.3f},
                             .body = c.stillBody,
                             .trigger = c.triggerOnStill,
                             .gravityScale = 0});
    BoxDesc moverDesc{.name = "Mover",
                      .pos = {-2.05f, 0},
                      .body = c.moverBody,
                      .trigger = c.triggerOnMover,
                      .gravityScale = 0};
    GameObject* handle = nullptr;  // the object the test moves
    GameObject* mover = nullptr;
    if (c.move == Move::ByParent) {
        nlohmann::json parent = {{"name", "Carrier"}, {"position", {-2.05f, 0}}};
        moverDesc.pos = {0, 0};
        parent["children"] = {BoxJson(moverDesc)};
        handle = e->Instantiate(parent);
        mover = handle->FindChild("Mover");
    } else {
        mover = handle = &MakeBox(*e, moverDesc);
    }

    std::vector<uint64_t> expected;
    bool wasOverlapping = false;
    for (int k = 1; k <= 80; ++k) {
        const float x = k <= 40 ? -2.05f + 0.1f * k : 1.95f - 0.1f * (k - 40);
        if (c.move == Move::ByVelocity) {
            if (k == 1) Body(*mover).SetVelocity({6, 0});
            if (k == 41) Body(*mover).SetVelocity({-6, 0});
        } else {
            handle->SetPosition({x, 0});
        }
        e.Frames(1);
        const bool overlapping = std::abs(X(*mover) - X(still)) < 1;
        if (overlapping && !wasOverlapping) expected.push_back(e->clock.frame());
        wasOverlapping = overlapping;
    }
    ASSERT_EQ(expected.size(), 2u) << "the mover did not pass through twice";
    if (!c.reported) expected.clear();
    EXPECT_EQ(FramesHeard("Mover", "Still", Kind::Trigger), expected);
    EXPECT_EQ(FramesHeard("Still", "Mover", Kind::Trigger), expected);
    EXPECT_EQ(CountHeard(Kind::Collision), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerOverlap,
    ::testing::Values(
        OverlapCase{"KinematicKinematicByPosition", "Kinematic", "Kinematic", true, false,
                    Move::ByPosition, true},
        OverlapCase{"KinematicKinematicByVelocity", "Kinematic", "Kinematic", false, true,
                    Move::ByVelocity, true},
        OverlapCase{"KinematicStaticByPosition", "Kinematic", "", true, false, Move::ByPosition,
                    true},
        OverlapCase{"KinematicStaticByVelocity", "Kinematic", "", false, true, Move::ByVelocity,
                    true},
        OverlapCase{"StaticMovedIntoKinematic", "", "Kinematic", false, true, Move::ByPosition,
                    true},
        OverlapCase{"DynamicStaticByPosition", "Dynamic", "", true, false, Move::ByPosition, true},
        OverlapCase{"DynamicStaticByVelocity", "Dynamic", "", false, true, Move::ByVelocity, true},
        OverlapCase{"TwoTriggers", "Kinematic", "", true, true, Move::ByPosition, true},
        OverlapCase{"ColliderOnAChildOfAMovedObject", "Kinematic", "", true, false, Move::ByParent,
                    true},
        OverlapCase{"NoBodyOnEitherSide", "", "", true, false, Move::ByPosition, false},
        OverlapCase{"StaticBodiesOnly", "Static", "", true, false, Move::ByPosition, false},
        OverlapCase{"NoTriggerOnEitherSide", "Kinematic", "", false, false, Move::ByPosition,
                    false}),
    [](const auto& info) { return std::string(info.param.label); });

struct GapCase {
    const char* label;
    float gap;
    bool overlaps;
};

void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.label;
}

class TriggerGap : public PhysicsTest, public ::testing::WithParamInterface<GapCase> {};

// Boxes overlap when they share a point; the skin Box2D keeps around its polygons (0.01)
// does not count.
TEST_P(TriggerGap, BoxesOverlapOnlyWhenTheyMeet) {
    const GapCase& c = GetParam();
    Box({.name = "Mover", .pos = {1 + c.gap, 0}, .body = "Kinematic", .trigger = true});
    Box({.name = "Still", .pos = {0, 0}});
    e.Frames(2);
    EXPECT_EQ(FramesHeard("Mover", "Still", Kind::Trigger).size(), c.overlaps ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Gaps, TriggerGap,
                         ::testing::Values(GapCase{"Apart", 0.005f, false},
                                           GapCase{"AHairApart", 0.0001f, false},
                                           GapCase{"EdgesMeet", 0, true},
                                           GapCase{"Overlapping", -0.005f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- collision begins ----

struct CollisionCase {
    const char* label;
    BoxDesc mover;
    BoxDesc still;
    Vec2 moverVelocity;  // set once at the start
    float moverStep;     // x moved by position each frame
};

void PrintTo(const CollisionCase& c, std::ostream* os) {
    *os << c.label;
}

class SolidContact : public PhysicsTest, public ::testing::WithParamInterface<CollisionCase> {};

// A solid touch is one collision begin per side, naming the other, and never a trigger.
TEST_P(SolidContact, BeginsOnceForBothSides) {
    const CollisionCase& c = GetParam();
    GameObject& mover = Box(c.mover);
    Box(c.still);
    if (c.moverVelocity != Vec2{}) Body(mover).SetVelocity(c.moverVelocity);
    for (int k = 0; k < 90; ++k) {
        if (c.moverStep != 0) mover.SetPosition({X(mover) + c.moverStep, Y(mover)});
        e.Frames(1);
    }
    EXPECT_EQ(FramesHeard("Mover", "Still", Kind::Collision).size(), 1u);
    EXPECT_EQ(FramesHeard("Still", "Mover", Kind::Collision),
              FramesHeard("Mover", "Still", Kind::Collision));
    EXPECT_EQ(CountHeard(Kind::Trigger), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SolidContact,
    ::testing::Values(
        CollisionCase{"DynamicFallsOnStaticFloor",
                      {.name = "Mover", .pos = {0, 2}, .body = "Dynamic"},
                      {.name = "Still", .pos = {0, 0}, .size = {6, 1}},
                      {},
                      0},
        CollisionCase{"DynamicFallsOnKinematicFloor",
                      {.name = "Mover", .pos = {0, 2}, .body = "Dynamic"},
                      {.name = "Still", .pos = {0, 0}, .body = "Kinematic", .size = {6, 1}},
                      {},
                      0},
        CollisionCase{"DynamicHitsDynamic",
                      {.name = "Mover", .pos = {-3, 0}, .body = "Dynamic", .gravityScale = 0},
                      {.name = "Still", .pos = {0, 0}, .body = "Dynamic", .gravityScale = 0},
                      {4, 0},
                      0},
        CollisionCase{"KinematicMovedByPositionIntoDynamic",
                      {.name = "Mover", .pos = {-3, 0}, .body = "Kinematic"},
                      {.name = "Still", .pos = {0, 0}, .body = "Dynamic", .gravityScale = 0},
                      {},
                      0.05f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, SolidPairsWithoutADynamicBodyMakeNoContact) {
    GameObject& mover = Box({.name = "Mover", .pos = {-2, 0}, .body = "Kinematic"});
    Box({.name = "Floor", .pos = {0, 0}});
    Box({.name = "Other", .pos = {0, 0.5f}, .body = "Kinematic"});
    for (int k = 0; k < 40; ++k) {
        mover.SetPosition({X(mover) + 0.1f, 0});
        e.Frames(1);
    }
    EXPECT_TRUE(ContactLog::All().empty());
}

// The player is moved by position into a resting dynamic box: the collision is heard in
// the very frame of the move.
TEST_F(PhysicsTest, MoveByPositionIntoADynamicBodyCollidesInTheSameFrame) {
    GameObject& player = Box({.name = "Player", .pos = {-3, 0}, .body = "Kinematic"});
    Box({.name = "Rocket", .pos = {0, 0}, .body = "Dynamic", .gravityScale = 0});
    e.Frames(2);
    player.SetPosition({-0.9f, 0});
    e.Frames(1);
    EXPECT_EQ(FramesHeard("Player", "Rocket", Kind::Collision),
              std::vector<uint64_t>{e->clock.frame()});
    EXPECT_EQ(FramesHeard("Rocket", "Player", Kind::Collision),
              std::vector<uint64_t>{e->clock.frame()});
}

// ---- switching off and on ----

struct SwitchCase {
    const char* label;
    void (*off)(GameObject& mover);
    void (*on)(GameObject& mover);
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.label;
}

class SwitchOffAndOn : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

// Two boxes keep overlapping throughout. While one side is switched off nothing is heard;
// switched on again, the overlap begins anew, once.
TEST_P(SwitchOffAndOn, EndsTheContactAndBeginsItAgain) {
    GameObject& mover =
        Box({.name = "Mover", .pos = {0, 0}, .body = "Kinematic", .trigger = true, .layer = 20});
    Box({.name = "Still", .pos = {0.5f, 0}, .layer = 9});
    e.Frames(1);
    const uint64_t first = e->clock.frame();
    e.Frames(2);
    ASSERT_EQ(FramesHeard("Still", "Mover", Kind::Trigger), std::vector<uint64_t>{first});
    GetParam().off(mover);
    e.Frames(3);
    GetParam().on(mover);
    e.Frames(1);
    const std::vector<uint64_t> twice{first, e->clock.frame()};
    e.Frames(2);
    EXPECT_EQ(FramesHeard("Mover", "Still", Kind::Trigger), twice);
    EXPECT_EQ(FramesHeard("Still", "Mover", Kind::Trigger), twice);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchOffAndOn,
    ::testing::Values(
        SwitchCase{"ColliderDisabled",
                   [](GameObject& m) { m.GetComponent<BoxCollider2D>()->enabled = false; },
                   [](GameObject& m) { m.GetComponent<BoxCollider2D>()->enabled = true; }},
        SwitchCase{"ObjectHidden", [](GameObject& m) { m.SetActive(false); },
                   [](GameObject& m) { m.SetActive(true); }},
        SwitchCase{"BodyNotSimulated",
                   [](GameObject& m) { m.GetComponent<Rigidbody2D>()->simulated = false; },
                   [](GameObject& m) { m.GetComponent<Rigidbody2D>()->simulated = true; }},
        SwitchCase{"MovedToAnIgnoredLayer",
                   [](GameObject& m) {
                       Physics2D::IgnoreLayerCollision(21, 9);
                       m.layer = 21;
                   },
                   [](GameObject& m) { m.layer = 20; }},
        SwitchCase{"LayersIgnored", [](GameObject&) { Physics2D::IgnoreLayerCollision(20, 9); },
                   [](GameObject&) { Physics2D::IgnoreLayerCollision(9, 20, false); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, HiddenOrDisabledWhileOffIsNotHeardEvenWhenMovedOntoAnother) {
    GameObject& mover =
        Box({.name = "Mover", .pos = {-3, 0}, .body = "Kinematic", .trigger = true});
    Box({.name = "Still", .pos = {0, 0}});
    e.Frames(1);
    Collider(mover).enabled = false;
    mover.SetPosition({0, 0});
    e.Frames(2);
    EXPECT_TRUE(ContactLog::All().empty());
}

// A solid collider switched off and on while resting on a floor collides again.
TEST_F(PhysicsTest, SolidColliderSwitchedOffAndOnCollidesAgain) {
    GameObject& crate = Box({.name = "Crate", .pos = {0, 1.5f}, .body = "Dynamic"});
    Box({.name = "Floor", .pos = {0, 0}, .size = {6, 1}});
    e.Frames(60);
    ASSERT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 1u);
    const float resting = Y(crate);
    EXPECT_NEAR(resting, 1.0f, 0.03f);
    Collider(crate).enabled = false;
    e.Frames(1);
    Collider(crate).enabled = true;
    e.Frames(30);
    EXPECT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 2u);
    EXPECT_EQ(FramesHeard("Floor", "Crate", Kind::Collision).size(), 2u);
}

// A box changed in scale keeps its contact: no second begin.
TEST_F(PhysicsTest, ResizedColliderKeepsItsContacts) {
    GameObject& mover = Box({.name = "Mover", .pos = {0, 0}, .body = "Kinematic", .trigger = true});
    Box({.name = "Still", .pos = {0.5f, 0}});
    GameObject& crate = Box({.name = "Crate", .pos = {4, 1.1f}, .body = "Dynamic"});
    Box({.name = "Floor", .pos = {4, 0}, .size = {6, 1}});
    e.Frames(30);
    mover.localScale = {-1.5f, 1.5f, 1};
    crate.localScale = {-1, 1, 1};
    e.Frames(1);
    crate.localScale = {1.2f, 1.2f, 1};
    e.Frames(30);
    EXPECT_EQ(FramesHeard("Mover", "Still", Kind::Trigger).size(), 1u);
    EXPECT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 1u);
}

// The falling flower: a trigger standing in the air, then solid with gravity it lands on
// the floor; made a trigger again it sinks into the floor and falls through it.
TEST_F(PhysicsTest, TriggerToSolidAndBack) {
    GameObject& flower = Box(
        {.name = "Flower", .pos = {0, 2}, .body = "Dynamic", .trigger = true, .gravityScale = 0});
    Box({.name = "Floor", .pos = {0, 0}, .size = {6, 1}});
    GameObject& bee = Box({.name = "Bee", .pos = {0, 2}, .body = "Kinematic"});
    e.Frames(5);
    EXPECT_EQ(FramesHeard("Flower", "Bee", Kind::Trigger).size(), 1u);
    EXPECT_EQ(CountHeard(Kind::Collision), 0u);
    EXPECT_EQ(Y(flower), 2.0f);  // a trigger is not pushed by the bee

    bee.SetPosition({5, 2});
    Collider(flower).isTrigger = false;
    Body(flower).gravityScale = 1;
    e.Frames(60);
    EXPECT_NEAR(Y(flower), 1.0f, 0.03f);  // landed
    EXPECT_EQ(FramesHeard("Flower", "Floor", Kind::Collision).size(), 1u);
    EXPECT_EQ(FramesHeard("Floor", "Flower", Kind::Collision).size(), 1u);
    EXPECT_TRUE(FramesHeard("Flower", "Floor", Kind::Trigger).empty());

    Collider(flower).isTrigger = true;
    e.Frames(60);
    EXPECT_LT(Y(flower), -1.0f);  // fell through
    EXPECT_EQ(FramesHeard("Flower", "Floor", Kind::Trigger).size(), 1u);
    EXPECT_EQ(FramesHeard("Floor", "Flower", Kind::Trigger).size(), 1u);
    EXPECT_EQ(FramesHeard("Flower", "Floor", Kind::Collision).size(), 1u);
}

// ---- removal ----

class RemovedInTheFrame : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// The mover reaches the still box in the frame in which one of them is removed: neither
// hears anything, then or later.
TEST_P(RemovedInTheFrame, NeitherSideHearsTheContact) {
    GameObject& mover =
        Box({.name = "Mover", .pos = {-3, 0}, .body = "Kinematic", .trigger = true});
    GameObject& still = Box({.name = "Still", .pos = {0, 0}});
    Box({.name = "Witness", .pos = {0.2f, 0}, .body = "Kinematic"});
    e.Frames(1);
    ASSERT_TRUE(ContactLog::All().empty());  // the witness and the still box are both solid
    mover.SetPosition({0, 0});
    Destroy(GetParam() ? mover : still);
    e.Frames(3);
    for (const Heard& h : ContactLog::All()) {
        EXPECT_FALSE(h.self == "Mover" && h.other == "Still") << h.frame;
        EXPECT_FALSE(h.self == "Still" && h.other == "Mover") << h.frame;
    }
    EXPECT_EQ(FramesHeard("Mover", "Witness", Kind::Trigger).size(), GetParam() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, RemovedInTheFrame, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mover" : "Still"; });

// The rocket removes itself when it hits the player; the player still hears the same
// collision, whichever of the two is told first, and nothing is heard after the removal.
TEST_F(PhysicsTest, APartnerHearsTheContactOfAnObjectThatRemovesItself) {
    for (bool rocketFirst : {true, false}) {
        ContactLog::All().clear();
        GameObject* player = nullptr;
        GameObject* rocket = nullptr;
        auto makeRocket = [&] {
            nlohmann::json j =
                BoxJson({.name = "Rocket", .pos = {5, 2}, .body = "Dynamic", .gravityScale = 2});
            j["components"][1]["destroySelf"] = true;
            rocket = e->Instantiate(j);
        };
        if (rocketFirst) makeRocket();
        player = &Box({.name = "Player", .pos = {5, 0}, .body = "Kinematic"});
        if (!rocketFirst) makeRocket();
        const ObjectHandle rocketHandle = rocket->handle();
        e.Frames(60);
        EXPECT_FALSE(e->world.Alive(rocketHandle));
        EXPECT_EQ(FramesHeard("Rocket", "Player", Kind::Collision).size(), 1u) << rocketFirst;
        EXPECT_EQ(FramesHeard("Player", "Rocket", Kind::Collision),
                  FramesHeard("Rocket", "Player", Kind::Collision))
            << rocketFirst;
        Destroy(*player);
        e.Frames(1);
    }
}

}  // namespace
}  // namespace physics_test

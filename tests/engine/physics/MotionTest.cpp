// Bodies in motion: gravity and its scale, the time scale, body types switched at run
// time, and objects from scene files and templates.
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/CaseName.h"

namespace physics_test {
namespace {

using namespace engine;

constexpr float kStep = 1.f / 60;

struct FallCase {
    float gravityScale;
    float timeScale;
};

void PrintTo(const FallCase& c, std::ostream* os) {
    *os << "gravityScale " << c.gravityScale << ", timeScale " << c.timeScale;
}

class FreeFall : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

// Box2D integrates velocity before position, so after n steps of dt a body has fallen
// g·dt²·n(n+1)/2 and moves at g·dt·n.
TEST_P(FreeFall, FallsByGravityTimesItsScaleInGameTime) {
    const auto [gravityScale, timeScale] = GetParam();
    GameObject& box =
        Box({.name = "Box", .pos = {0, 10}, .body = "Dynamic", .gravityScale = gravityScale});
    Time::SetTimeScale(timeScale);
    const int n = 30;
    e.Frames(n);
    const float dt = kStep * timeScale;
    const float g = -9.81f * gravityScale;
    EXPECT_NEAR(Y(box) - 10, g * dt * dt * n * (n + 1) / 2, 1e-3f);
    EXPECT_NEAR(Body(box).velocity().y, g * dt * n, 1e-3f);
    EXPECT_FLOAT_EQ(X(box), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FreeFall,
                         ::testing::Values(FallCase{1, 1}, FallCase{2, 1}, FallCase{0, 1},
                                           FallCase{-1, 1}, FallCase{1, 0.5f}, FallCase{2, 0}),
                         testing_support::PrintedName());

TEST_F(PhysicsTest, GravityScaleTwoFallsTwiceAsFarAsOne) {
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    GameObject& one = Box({.name = "One", .pos = {0, 0}, .body = "Dynamic", .gravityScale = 1});
    GameObject& two = Box({.name = "Two", .pos = {3, 0}, .body = "Dynamic", .gravityScale = 2});
    e.Frames(45);
    EXPECT_LT(Y(one), -2.5f);
    EXPECT_NEAR(Y(two) / Y(one), 2.0f, 1e-4f);
}

// While the time scale is 0 nothing moves and nothing is heard, even for a box set onto
// another; back at scale 1 the overlap begins in the first frame and the fall goes on
// with the speed it had.
TEST_F(PhysicsTest, PhysicsStandsStillAtTimeScaleZero) {
    GameObject& falling = Box({.name = "Falling", .pos = {0, 10}, .body = "Dynamic"});
    GameObject& mover =
        Box({.name = "Mover", .pos = {-3, 0}, .body = "Kinematic", .trigger = true});
    Box({.name = "Still", .pos = {0, 0}});
    e.Frames(10);
    const float y = Y(falling);
    const float v = Body(falling).velocity().y;
    Time::SetTimeScale(0);
    mover.SetPosition({0, 0});
    e.Frames(20);
    EXPECT_EQ(Y(falling), y);
    EXPECT_EQ(Body(falling).velocity().y, v);
    EXPECT_TRUE(ContactLog::All().empty());
    Time::SetTimeScale(1);
    e.Frames(1);
    EXPECT_EQ(FramesHeard("Mover", "Still", Kind::Trigger),
              std::vector<uint64_t>{e->clock.frame()});
    EXPECT_NEAR(Body(falling).velocity().y, v - 9.81f * kStep, 1e-4f);
}

// The ape hangs as a kinematic body, falls once made dynamic, and stops dead when caught
// as kinematic again, unless it is given a speed in the same frame.
TEST_F(PhysicsTest, KinematicAndDynamicSwitchAtRunTime) {
    GameObject& ape = Box({.name = "Ape", .pos = {0, 5}, .body = "Kinematic"});
    e.Frames(20);
    EXPECT_EQ(Y(ape), 5.0f);

    Body(ape).SetBodyType(BodyType::Dynamic);
    e.Frames(30);
    EXPECT_LT(Y(ape), 4.0f);
    EXPECT_LT(Body(ape).velocity().y, -3.0f);

    Body(ape).SetBodyType(BodyType::Kinematic);
    e.Frames(1);
    const float caught = Y(ape);
    e.Frames(20);
    EXPECT_EQ(Y(ape), caught);
    EXPECT_EQ(Body(ape).velocity(), (Vec2{}));

    ape.SetPosition({0, 5});  // put back by the game
    Body(ape).SetBodyType(BodyType::Dynamic);
    e.Frames(10);
    Body(ape).SetBodyType(BodyType::Kinematic);
    Body(ape).SetVelocity({0, 1});
    e.Frames(1);
    const float start = Y(ape);
    e.Frames(30);
    EXPECT_NEAR(Body(ape).velocity().y, 1.0f, 1e-5f);
    EXPECT_NEAR(Y(ape) - start, 0.5f, 1e-4f);
}

// A floor switched from kinematic to dynamic and back under a resting crate keeps the
// contact: no second collision begin.
TEST_F(PhysicsTest, TypeSwitchKeepsATouchingContact) {
    Box({.name = "Crate", .pos = {0, 1.5f}, .body = "Dynamic"});
    GameObject& floor = Box({.name = "Floor",
                             .pos = {0, 0.5f},
                             .body = "Kinematic",
                             .size = {4, 1},
                             .gravityScale = 0});
    e.Frames(30);
    ASSERT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 1u);
    Body(floor).SetBodyType(BodyType::Dynamic);
    e.Frames(5);
    Body(floor).SetBodyType(BodyType::Kinematic);
    e.Frames(5);
    EXPECT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 1u);
    EXPECT_EQ(FramesHeard("Floor", "Crate", Kind::Collision).size(), 1u);
}

// Objects from a scene file and from a template copied during play take part; a scene
// reload removes the old ones, and a survivor meets the new scene's floor.
TEST_F(PhysicsTest, SceneObjectsAndCopiesMadeDuringPlayTakePart) {
    ASSERT_NE(e->FindSystem<PhysicsSystem>(), nullptr);
    e->LoadSceneNow(0);
    GameObject& survivor =
        Box({.name = "Survivor", .pos = {3, -1}, .body = "Kinematic", .trigger = true});
    survivor.DontDestroyOnLoad();
    e.Frames(60);
    EXPECT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 1u);
    EXPECT_EQ(FramesHeard("Survivor", "Floor", Kind::Trigger).size(), 1u);
    EXPECT_NEAR(Y(*Find("Crate")), 0.0f, 0.03f);

    GameObject* copy = Instantiate(TemplateRef{"Crate"}, {2, 2});
    ASSERT_NE(copy, nullptr);
    e.Frames(60);
    EXPECT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 2u);
    EXPECT_NEAR(Y(*copy), 0.0f, 0.03f);

    e->LoadScene(0);
    e.Frames(60);
    EXPECT_EQ(FramesHeard("Crate", "Floor", Kind::Collision).size(), 3u);
    EXPECT_EQ(FramesHeard("Survivor", "Floor", Kind::Trigger).size(), 2u);
    EXPECT_EQ(e->world.FindAllWithTag("Untagged").size(), 3u);  // the floor, a crate, the survivor
}

TEST_F(PhysicsTest, UnknownBodyTypeIsADataErrorNamingTheObject) {
    nlohmann::json j = BoxJson({.name = "Odd", .body = "Floating"});
    try {
        e->Instantiate(j);
        FAIL() << "no error";
    } catch (const DataError& err) {
        EXPECT_NE(std::string(err.what()).find("'Odd'"), std::string::npos) << err.what();
        EXPECT_NE(std::string(err.what()).find("Floating"), std::string::npos) << err.what();
    }
}

}  // namespace
}  // namespace physics_test

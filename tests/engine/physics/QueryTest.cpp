// Line casts, layers and the layer matrix, the collider list of the debug view, and the
// physics data file.
#include <cmath>
#include <map>
#include <optional>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::WriteFile;

// Sets one bit per layer, so Mask({9, 31}) has bits 9 and 31 set and a repeated layer changes
// nothing. The 1 is unsigned because layer 31 needs the top bit; layers must lie in 0 to 31, or
// the shift is undefined.
LayerMask Mask(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.bits |= 1u << l;
    return m;
}

// ---- line casts ----

struct CastCase {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* label;
    Vec2 from, to;
    LayerMask mask;
    const char* hit;  // nullptr: nothing
    // Where the hit lies along the cast, from 0 at `from` to 1 at `to`; not read when `hit` is
    // nullptr.
    float fraction;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CastCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.label;
}

class Linecast : public PhysicsTest, public ::testing::WithParamInterface<CastCase> {
protected:
    // Unit boxes along the x axis, on several layers, some of which a cast never sees.
    void SetUp() override {
        Box({.name = "Near", .pos = {2, 0}, .layer = 9});
        Box({.name = "Mid", .pos = {4, 0}, .body = "Kinematic", .trigger = true, .layer = 10});
        Box({.name = "Far", .pos = {6, 0}, .layer = 31});
        Box({.name = "Turned", .pos = {8, 0}, .layer = 12, .rotation = 45});
        // This box and the three after it must not be hit. Each stands in front of a box that
        // should be, on the same layer: were Off seen, a cast from x = 0 to 10 on layer 9 would
        // stop at 0.05 instead of at Near's 0.15.
        Collider(Box({.name = "Off", .pos = {1, 0}, .layer = 9})).enabled = false;
        Box({.name = "Hidden", .pos = {3, 0}, .layer = 10}).SetActive(false);
        Body(Box({.name = "Unsimulated", .pos = {5, 0}, .body = "Kinematic", .layer = 31}))
            .simulated = false;
        // Turned's partner: if still seen, its left edge at x = 6.5 would win on layer 12 over the
        // corner near 7.29.
        Destroy(Box({.name = "Leaving", .pos = {7, 0}, .layer = 12}));
    }
};

TEST_P(Linecast, HitsTheFirstColliderOnALayerOfTheMask) {
    const CastCase& c = GetParam();
    // The pass with 0 frames casts straight after SetUp, so the disabled, hidden, unsimulated and
    // destroyed boxes must be missing already, without a frame to take them out.
    for (int frames : {0, 1}) {  // before and after a physics phase
        e.Frames(frames);
        const Physics2D::RaycastHit2D hit = Physics2D::Linecast(c.from, c.to, c.mask);
        if (!c.hit) {
            // The message is only evaluated when the expectation fails, which means there is a hit
            // whose object can be named.
            EXPECT_FALSE(hit) << hit.object->name;
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.object->name, c.hit);
        EXPECT_EQ(hit.collider, hit.object->GetComponent<BoxCollider2D>());
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-5f);
        // The expected point follows from the fraction: for Vertical, 2.5 / 6 of the way from y =
        // 3 to y = -3 is y = 0.5, the top edge of Mid.
        const Vec2 point = c.from + (c.to - c.from) * c.fraction;
        EXPECT_NEAR(hit.point.x, point.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, point.y, 1e-4f);
    }
}

// A unit box turned by 45 degrees reaches half its diagonal, about 0.707, to each side, so its
// left corner is at about 7.293. By symmetry its right corner is at 16 - kTurnedEdge, about 8.707,
// which is where the Backwards case meets it. PassesAbove runs at 0.8 to clear the top corner as
// well.
const float kTurnedEdge = 8 - std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, Linecast,
    ::testing::Values(
        CastCase{"OneLayer", {0, 0}, {10, 0}, Mask({9}), "Near", 0.15f},
        CastCase{"TriggerOnItsLayer", {0, 0}, {10, 0}, Mask({10}), "Mid", 0.35f},
        CastCase{"HighLayer", {0, 0}, {10, 0}, Mask({31}), "Far", 0.55f},
        CastCase{"NearestOfSeveral", {0, 0}, {10, 0}, Mask({9, 10, 31}), "Near", 0.15f},
        CastCase{"NearerBoxOffTheMask", {0, 0}, {10, 0}, Mask({10, 31}), "Mid", 0.35f},
        CastCase{"TurnedBox", {0, 0}, {10, 0}, Mask({12}), "Turned", kTurnedEdge / 10},
        CastCase{"Backwards",
                 {10, 0},
                 {0, 0},
                 Mask({9, 10, 12, 31}),
                 "Turned",
                 (10 - (16 - kTurnedEdge)) / 10},
        CastCase{"StartsInside", {6.2f, 0}, {10, 0}, Mask({31}), "Far", 0},
        CastCase{"EndsOnAnEdge", {0, 0}, {1.5f, 0}, Mask({9}), "Near", 1},
        CastCase{"EmptyMask", {0, 0}, {10, 0}, LayerMask{}, nullptr, 0},
        CastCase{"LayerWithNothing", {0, 0}, {10, 0}, Mask({0}), nullptr, 0},
        CastCase{"PassesAbove", {0, 0.8f}, {10, 0.8f}, Mask({9, 10, 12, 31}), nullptr, 0},
        CastCase{"StopsShort", {0, 0}, {1.4f, 0}, Mask({9, 10, 12, 31}), nullptr, 0},
        CastCase{"Vertical", {4.3f, 3}, {4.3f, -3}, Mask({10}), "Mid", 2.5f / 6}),
    [](const auto& info) { return std::string(info.param.label); });

// The player's floor test: a floor moved by position this frame is found where it is now,
// before any physics phase has seen the move.
TEST_F(PhysicsTest, LinecastSeesAMoveByPositionAtOnce) {
    GameObject& floor = Box({.name = "Floor", .pos = {0, 0}, .layer = 9});
    e.Frames(1);
    // The floor now spans y = -2.5 to -1.5. The first cast covers only the old place and must
    // miss; the second covers only the new one and must hit.
    floor.SetPosition({0, -2});
    EXPECT_FALSE(Physics2D::Linecast({0, 1}, {0, -1}, Mask({9})));
    EXPECT_EQ(Physics2D::Linecast({0, -1}, {0, -3}, Mask({9})).object, &floor);
}

// ---- layers ----

TEST_F(PhysicsTest, LayersByNumberAndName) {
    // Names with a layer are checked in both directions. The -1 rows are for names without one,
    // including the empty name, and are checked only from name to number.
    const std::vector<std::pair<std::string, int>> names{
        {"Default", 0}, {"Ground1", 9}, {"Ground5", 13}, {"Far", 20},
        {"Last", 31},   {"Nope", -1},   {"", -1}};
    for (const auto& [name, layer] : names) {
        EXPECT_EQ(Physics2D::NameToLayer(name), layer) << name;
        if (layer >= 0) {
            EXPECT_EQ(Physics2D::LayerToName(layer), name);
        }
    }
    // 32 is one past the last layer and gives an empty name.
    EXPECT_EQ(Physics2D::LayerToName(32), "");
    // An unknown name is left out of the mask and the known ones still count. The single log line
    // shows that GetMask reports it, while the failed NameToLayer lookups above stay silent.
    EXPECT_EQ(Physics2D::GetMask({"Ground1", "Last", "Nope"}), Mask({9, 31}));
    const auto logs = e.Events("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"], "GetMask: no layer 'Nope'");
}

TEST_F(PhysicsTest, LayerMatrixComesFromTheDataAndChangesAtRunTime) {
    // physics.json ignores Water (4) with 31 and UI (5) with itself.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 31));
    // The pair is listed once in the data but must hold in both orders.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(31, 4));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 5));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(4, 30));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(4, 4));

    // Set in one order and read in the other, then cleared in the opposite order: both orders
    // share one setting.
    Physics2D::IgnoreLayerCollision(17, 30);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(30, 17));
    Physics2D::IgnoreLayerCollision(30, 17, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(17, 30));

    // One layer below the range and one above it. Each of these two calls logs a line, and asking
    // about layer 32 afterwards answers false without adding a third.
    Physics2D::IgnoreLayerCollision(-1, 3);
    Physics2D::IgnoreLayerCollision(0, 32);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 32));
    EXPECT_EQ(e.Events("log").size(), 2u);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));  // the bad calls changed nothing
}

struct FallThroughCase {
    const char* label;
    // Layer pairs to switch off while the crate is in the air; the order within a pair must not
    // matter.
    std::vector<std::pair<int, int>> ignored;
    const char* landsOn;  // nullptr: falls through both
};

void PrintTo(const FallThroughCase& c, std::ostream* os) {
    *os << c.label;
}

class LayerCollisions : public PhysicsTest,
                        public ::testing::WithParamInterface<FallThroughCase> {};

// A box on layer 20 falls on an upper floor on layer 31 and a lower one on layer 9; layers
// above 15 show that the matrix is not Box2D's 16-bit filter.
TEST_P(LayerCollisions, DynamicBoxFallsThroughIgnoredFloorsAndLandsOnTheFirstOther) {
    const FallThroughCase& c = GetParam();
    GameObject& crate = Box({.name = "Crate", .pos = {0, 2}, .body = "Dynamic", .layer = 20});
    Box({.name = "Upper", .pos = {0, 0}, .layer = 31, .size = {4, 1}});
    Box({.name = "Lower", .pos = {0, -3}, .layer = 9, .size = {4, 1}});
    // Five frames drop the crate only about 0.04 units, so it is still well above the upper floor
    // when the matrix changes.
    e.Frames(5);
    for (auto [a, b] : c.ignored) Physics2D::IgnoreLayerCollision(a, b);
    e.Frames(90);
    // Resting height is the floor's centre plus half its height plus half the crate's: 0 + 0.5 +
    // 0.5 = 1 for Upper and -3 + 0.5 + 0.5 = -2 for Lower.
    const std::map<std::string, float> restingY{{"Upper", 1.0f}, {"Lower", -2.0f}};
    if (c.landsOn) {
        EXPECT_NEAR(Y(crate), restingY.at(c.landsOn), 0.03f);
        EXPECT_EQ(FramesHeard("Crate", c.landsOn, Kind::Collision).size(), 1u);
        EXPECT_EQ(FramesHeard(c.landsOn, "Crate", Kind::Collision).size(), 1u);
    } else {
        // Lower's underside is at y = -3.5, so a unit crate centred below -4 has left both floors
        // behind.
        EXPECT_LT(Y(crate), -4.0f);
    }
    // One landing is heard twice, once by each side. The total also rules out a begin with the
    // other floor, such as one heard while passing through it.
    EXPECT_EQ(CountHeard(Kind::Collision), c.landsOn ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCollisions,
    ::testing::Values(FallThroughCase{"NothingIgnored", {}, "Upper"},
                      FallThroughCase{"UpperIgnored", {{20, 31}}, "Lower"},
                      FallThroughCase{"UpperIgnoredTheOtherWayRound", {{31, 20}}, "Lower"},
                      FallThroughCase{"LowerIgnored", {{9, 20}}, "Upper"},
                      FallThroughCase{"BothIgnored", {{20, 31}, {20, 9}}, nullptr},
                      FallThroughCase{"OtherPairIgnored", {{9, 31}}, "Upper"}),
    [](const auto& info) { return std::string(info.param.label); });

// The falling flower: collisions with the upper floor's layer go off while it rests there,
// so it drops to the lower floor; switched on again, they hold the next box.
TEST_F(PhysicsTest, SwitchingLayerCollisionsOffUnderARestingBoxDropsIt) {
    GameObject& crate = Box({.name = "Crate", .pos = {0, 2}, .body = "Dynamic", .layer = 20});
    Box({.name = "Upper", .pos = {0, 0}, .layer = 31, .size = {4, 1}});
    Box({.name = "Lower", .pos = {0, -3}, .layer = 9, .size = {4, 1}});
    e.Frames(60);
    // Has to be an ASSERT: the rest of the test means nothing unless the crate is resting on the
    // upper floor first.
    ASSERT_NEAR(Y(crate), 1.0f, 0.03f);
    Physics2D::IgnoreLayerCollision(20, 31);
    e.Frames(90);
    EXPECT_NEAR(Y(crate), -2.0f, 0.03f);
    Physics2D::IgnoreLayerCollision(20, 31, false);
    // Spans x = 0.5 to 1.5, still over the upper floor, which reaches from -2 to 2. It shares the
    // crate's layer, so it lands only if the pair collides again.
    GameObject& next = Box({.name = "Next", .pos = {1, 2}, .body = "Dynamic", .layer = 20});
    e.Frames(60);
    EXPECT_NEAR(Y(next), 1.0f, 0.03f);
    EXPECT_NEAR(Y(crate), -2.0f, 0.03f);  // the floor's return does not catch the first box
}

// ---- the debug view's collider list ----

TEST_F(PhysicsTest, CollidersListsTheEnabledCollidersWhereTheyAre) {
    // Built as JSON because BoxDesc has no offset or scale. The gravity scale of 0 keeps this
    // dynamic body from falling during the one frame, which would spoil the exact centre checked
    // below.
    nlohmann::json turned = BoxJson({.name = "Turned",
                                     .pos = {1, 2},
                                     .body = "Dynamic",
                                     .trigger = true,
                                     .size = {2, 1},
                                     .gravityScale = 0,
                                     .rotation = 90});
    turned["components"][0]["offset"] = {1, 0};
    turned["scale"] = {2, 1};
    e->Instantiate(turned);
    Box({.name = "Plain", .pos = {5, 5}});
    // This box and the next three are each left out for a different reason: disabled collider,
    // inactive object, body not simulated, object destroyed.
    Collider(Box({.name = "Off", .pos = {1, 0}})).enabled = false;
    Box({.name = "Hidden", .pos = {3, 0}}).SetActive(false);
    Body(Box({.name = "Unsimulated", .pos = {5, 0}, .body = "Kinematic"})).simulated = false;
    Destroy(Box({.name = "Leaving", .pos = {7, 0}}));
    e.Frames(1);

    const auto boxes = Physics2D::Colliders();
    // The checks by index below rely on the list being in order of creation.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].object->name, "Turned");
    // The offset (1, 0) scaled by 2 and turned by 90 degrees lies 2 units above the object.
    EXPECT_NEAR(boxes[0].center.x, 1, 1e-5f);
    EXPECT_NEAR(boxes[0].center.y, 4, 1e-5f);
    // The size includes the scale but not the rotation: 2 by 1 scaled by (2, 1) is 4 by 1, and the
    // turn is reported separately.
    EXPECT_EQ(boxes[0].size, (Vec2{4, 1}));
    EXPECT_FLOAT_EQ(boxes[0].rotation, 90);
    EXPECT_TRUE(boxes[0].isTrigger);
    EXPECT_EQ(boxes[1].object->name, "Plain");
    EXPECT_EQ(boxes[1].center, (Vec2{5, 5}));
    EXPECT_EQ(boxes[1].size, (Vec2{1, 1}));
    EXPECT_FALSE(boxes[1].isTrigger);
    // Turned by 90 degrees the 4 by 1 box stands upright: a line cast from above meets
    // its top edge at y = 6.
    const auto hit = Physics2D::Linecast({1, 10}, {1, 0}, Mask({0}));
    EXPECT_EQ(hit.object, boxes[0].object);
    EXPECT_NEAR(hit.point.y, 6, 1e-5f);
}

// ---- the physics data file ----

struct BadData {
    const char* label;
    const char* text;
};

void PrintTo(const BadData& c, std::ostream* os) {
    *os << c.label;
}

// Not based on PhysicsTest, whose engine would start on the fixture folder; here each test starts
// its own on a temporary folder.
class BadPhysicsFile : public ::testing::TestWithParam<BadData> {};

TEST_P(BadPhysicsFile, IsADataErrorNamingTheFile) {
    TempDir assets;
    // A valid layer list makes physics.json the only bad file, and lets the UnknownName case fail
    // on Lava alone, since Water is known.
    WriteFile(assets.path() / "layers.json", R"(["Default", "Water"])");
    WriteFile(assets.path() / "physics.json", GetParam().text);
    try {
        TestEngine e(assets.path());
        // Reached only if the constructor accepts the file. FAIL returns from the test, and an
        // exception other than DataError is not caught here, so it fails the test too.
        FAIL() << "no error";
    } catch (const DataError& err) {
        EXPECT_NE(std::string(err.what()).find("physics.json"), std::string::npos) << err.what();
    }
}

// The cases go from broken syntax through wrong structure to bad layer values. 32 and -1 lie just
// outside the valid range of 0 to 31.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPhysicsFile,
    ::testing::Values(BadData{"NotJson", "{\"ignore\": ["}, BadData{"NotAnObject", "[]"},
                      BadData{"UnknownKey", R"({"ignroe": []})"},
                      BadData{"IgnoreNotAList", R"({"ignore": 5})"},
                      BadData{"NotAPair", R"({"ignore": [[1]]})"},
                      BadData{"ThreeLayers", R"({"ignore": [[1, 2, 3]]})"},
                      BadData{"UnknownName", R"({"ignore": [["Water", "Lava"]]})"},
                      BadData{"LayerTooHigh", R"({"ignore": [[1, 32]]})"},
                      BadData{"NegativeLayer", R"({"ignore": [[-1, 0]]})"},
                      BadData{"FractionalLayer", R"({"ignore": [[1.5, 0]]})"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PhysicsData, NoPhysicsFileMeansEveryLayerCollides) {
    TempDir assets;
    WriteFile(assets.path() / "layers.json", R"(["Default"])");
    TestEngine e(assets.path());
    // Goes through all 32 by 32 ordered pairs, unnamed layers and a layer with itself included;
    // ASSERT stops at the first wrong pair instead of reporting up to 1024.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics2D::GetIgnoreLayerCollision(a, b));
}

}  // namespace
}  // namespace physics_test

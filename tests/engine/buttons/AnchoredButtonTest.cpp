#include <gtest/gtest.h>

#include "engine/buttons/Button.h"
#include "engine/buttons/PointerRouter.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ScreenAnchor.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using nlohmann::json;
using testing_support::TestEngine;

namespace {

struct Px {
    int x, y;
};

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/gfx";

struct HitCase {
    const char* what;
    float strip;  // units of strip below the field
    Vec2 at;
    bool hit;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.what;
}

class AnchoredHit : public ::testing::TestWithParam<HitCase> {};

// The button is 1 x 1 at (0, 0) in the field; in the strip 0.5 x 0.5, centred half a unit
// above the screen's bottom and one right of its middle: with a 2-unit strip, at (1, -5.5).
TEST_P(AnchoredHit, ButtonIsHitWhereItIsDrawn) {
    TestEngine e{kFixture};
    e->Instantiate(
        json{{"name", "Pad"},
             {"components",
              {{{"type", "Image"}},
               {{"type", "Button"}},
               {{"type", "ScreenAnchor"}, {"bottom", {1, 0.5}}, {"size", {0.5, 0.5}}}}}});
    const HitCase& c = GetParam();
    EXPECT_EQ(ButtonAt(e->world, c.at, c.strip) != nullptr, c.hit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnchoredHit,
    ::testing::Values(HitCase{"strip: at its place there", 2, {1, -5.5f}, true},
                      HitCase{"strip: on its corner", 2, {1.25f, -5.25f}, true},
                      HitCase{"strip: just beside it", 2, {1.26f, -5.5f}, false},
                      HitCase{"strip: its old place in the field", 2, {0, 0}, false},
                      HitCase{"no strip: in the field", 0, {0.45f, 0.45f}, true},
                      HitCase{"no strip: nothing below", 0, {1, -5.5f}, false}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

// The first level on the real data: the player's six on-screen buttons.
class LevelButtons : public ::testing::Test {
protected:
    TestEngine e;
    Renderer& renderer = *e->FindSystem<Renderer>();
    PointerRouter router;
    static constexpr const char* kNames[] = {"ButtonLeft", "ButtonRight",   "ButtonDown",
                                             "ButtonUp",   "ButtonBigShot", "ButtonShot"};

    void SetUp() override {
        renderer.SetDrawing(true);
        e->LoadSceneNow(1);
    }
    GameObject& Obj(const char* name) { return *e->world.Find(name); }
    // The output pixel (576 wide, 4 to the art pixel) of where a button is anchored, counted
    // from the screen's bottom edge.
    Px StripPixel(const char* name, int outH) {
        const Vec2 b = Obj(name).GetComponent<ScreenAnchor>()->bottom;
        return {static_cast<int>(288 + b.x * 128), static_cast<int>(outH - b.y * 128)};
    }
    // The output pixel of a button's place in the field, with the field at `top`.
    Px FieldPixel(const char* name, int top) {
        const Vec3 p = Obj(name).position();
        return {static_cast<int>(288 + p.x * 128), static_cast<int>(top + 512 - p.y * 128)};
    }
    // Draws a frame with the buttons shown and one with them see-through (still laid out).
    std::pair<Pixels, Pixels> ShownAndHidden(int w, int h) {
        renderer.SetScreenSize(w, h);
        e.Frames(1);
        Pixels shown = renderer.Capture();
        for (const char* n : kNames) Obj(n).GetComponent<Image>()->color.a = 0;
        e.Frames(1);
        return {shown, renderer.Capture()};
    }
    bool Pressed(const char* name) { return Obj(name).GetComponent<Button>()->pressed(); }
};

TEST_F(LevelButtons, TallScreenShowsThemBelowTheFieldAndTwoFingersPressThere) {
    const auto [shown, hidden] = ShownAndHidden(576, 1280);
    const Letterbox lb = renderer.letterbox();
    ASSERT_EQ(lb.y, 0);
    ASSERT_EQ(lb.stripRows, 64);
    for (const char* n : kNames) {
        const Px s = StripPixel(n, 1280), f = FieldPixel(n, 0);
        EXPECT_GE(s.y, 1024) << n;
        EXPECT_NE(shown.At(s.x, s.y), 0x000000ffu) << n << " is drawn in the strip";
        EXPECT_EQ(hidden.At(s.x, s.y), 0x000000ffu) << n;
        EXPECT_EQ(shown.At(f.x, f.y), hidden.At(f.x, f.y)) << n << " has left the field";
    }
    const auto press = [&](int64_t id, const char* name) {
        const Px s = StripPixel(name, 1280);
        GameObject* got = router.Down(id, lb.ToField(float(s.x), float(s.y)), lb.strip());
        EXPECT_EQ(got ? got->name : "", name);
    };
    press(4, "ButtonLeft");  // walk with the left thumb ...
    press(9, "ButtonShot");  // ... and shoot with the right
    EXPECT_TRUE(Pressed("ButtonLeft"));
    EXPECT_TRUE(Pressed("ButtonShot"));
    router.Up(4);
    EXPECT_FALSE(Pressed("ButtonLeft"));
    EXPECT_TRUE(Pressed("ButtonShot"));
    router.Up(9);
    EXPECT_FALSE(Pressed("ButtonShot"));
}

TEST_F(LevelButtons, NineBySixteenScreenKeepsThemInTheField) {
    const auto [shown, hidden] = ShownAndHidden(576, 1024);
    const Letterbox lb = renderer.letterbox();
    EXPECT_EQ(lb.stripRows, 0);
    for (const char* n : kNames) {
        const Px f = FieldPixel(n, 0);
        EXPECT_NE(shown.At(f.x, f.y), hidden.At(f.x, f.y)) << n << " is drawn in the field";
        GameObject* got = router.Down(1, lb.ToField(float(f.x), float(f.y)), lb.strip());
        EXPECT_EQ(got ? got->name : "", n);
        router.Up(1);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <set>

#include "engine/gfx/Image.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ScreenAnchor.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using nlohmann::json;
using testing_support::RunGrumbo;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/gfx";
constexpr uint32_t kBlack = 0x000000ff, kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;

struct FitCase {
    int outW, outH;
    float room;
    Letterbox want;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.outW << "x" << c.outH << " room " << c.room;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, FieldGoesToTheTopOnlyWhenTheStripHasRoom) {
    const FitCase& c = GetParam();
    const Letterbox b = Letterbox::Fit(c.outW, c.outH, c.room);
    EXPECT_EQ((std::vector<int>{b.x, b.y, b.w, b.h, b.stripRows}),
              (std::vector<int>{c.want.x, c.want.y, c.want.w, c.want.h, c.want.stripRows}))
        << c.outW << "x" << c.outH << " room " << c.room;
}

// 53 art rows (1.65625 units) is the room the level's buttons need.
INSTANTIATE_TEST_SUITE_P(
    Table, Fit,
    ::testing::Values(FitCase{576, 1024, 1.65625f, {0, 0, 576, 1024, 0}},     // exactly 9:16
                      FitCase{576, 1280, 0, {0, 128, 576, 1024, 0}},          // nothing anchored
                      FitCase{576, 1280, 1.65625f, {0, 0, 576, 1024, 64}},    // 9:20
                      FitCase{576, 1248, 1.65625f, {0, 0, 576, 1024, 56}},    // 9:19.5
                      FitCase{1080, 2400, 1.65625f, {0, 0, 1080, 1920, 64}},  // 7.5 px an art pixel
                      FitCase{576, 1236, 1.65625f, {0, 0, 576, 1024, 53}},    // just room
                      FitCase{576, 1232, 1.65625f, {0, 104, 576, 1024, 0}},   // a row short
                      FitCase{576, 1152, 1.65625f, {0, 64, 576, 1024, 0}},    // 9:18
                      FitCase{800, 600, 1.65625f, {231, 0, 338, 600, 0}}),
    testing_support::PrintedName());  // wider

struct SideFitCase {
    int outW, outH;
    bool wholePixels;
    Letterbox want;
};
void PrintTo(const SideFitCase& c, std::ostream* os) {
    *os << c.outW << "x" << c.outH << (c.wholePixels ? " whole" : "");
}

class SideFit : public ::testing::TestWithParam<SideFitCase> {};

TEST_P(SideFit, WideOutputsGetWholeColumnsBesideTheFieldAndWholePixelsWhenTheyKeepItsSize) {
    const SideFitCase& c = GetParam();
    const Letterbox b = Letterbox::Fit(c.outW, c.outH, 0, true, c.wholePixels);
    EXPECT_EQ((std::vector<int>{b.x, b.y, b.w, b.h, b.stripRows, b.sideCols}),
              (std::vector<int>{c.want.x, c.want.y, c.want.w, c.want.h, 0, c.want.sideCols}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SideFit,
    ::testing::Values(SideFitCase{576, 1024, false, {0, 0, 576, 1024, 0, 0}},   // 9:16: no bars
                      SideFitCase{576, 1248, true, {0, 112, 576, 1024, 0, 0}},  // 9:19.5
                      SideFitCase{800, 600, false, {231, 0, 338, 600, 0, 98}},
                      SideFitCase{800, 600, true, {256, 44, 288, 512, 0, 128}},  // 2 of 2.34
                      SideFitCase{
                          400, 500, true, {59, 0, 281, 500, 0, 30}},  // 1 of 1.95: too small
                      // 16:9, 2.81 an art pixel: 2 would lose too much; at most a field's
                      // width of columns each side
                      SideFitCase{1280, 720, true, {437, 0, 405, 720, 0, 144}}),
    testing_support::PrintedName());

// A headless engine on the fixture art drawing every frame, at a chosen output size.
class Strip : public ::testing::Test {
protected:
    TestEngine e{kFixture};
    Renderer& renderer = *e->FindSystem<Renderer>();

    void SetUp() override {
        renderer.SetDrawing(true);
        e->LoadSceneNow(0);  // a camera at the origin on black
    }

    // A plain panel; `anchor` (fields of a ScreenAnchor) ties it to the screen's bottom.
    GameObject* Panel(const std::string& name, Vec2 at, Vec2 size, json color, int order = 0,
                      json anchor = nullptr) {
        json components = {{{"type", "Image"},
                            {"size", {size.x, size.y}},
                            {"color", color},
                            {"sortingOrder", order}}};
        if (!anchor.is_null()) {
            anchor["type"] = "ScreenAnchor";
            components.push_back(anchor);
        }
        return e->Instantiate(
            json{{"name", name}, {"position", {at.x, at.y}}, {"components", components}});
    }
    // A blue 8 x 8 art-pixel panel in the field at (1, 2), anchored 1 unit left of the
    // screen's middle and half a unit up from its bottom.
    GameObject* AnchoredPanel(json anchor = json::object(), json color = {0, 0, 1, 1}) {
        anchor["bottom"] = {-1, 0.5};
        return Panel("Anchored", {1, 2}, {0.25f, 0.25f}, color, 0, anchor);
    }
    Pixels Frame(int w, int h) {
        renderer.SetScreenSize(w, h);
        e.Frames(1);
        return renderer.Capture();
    }
    // Every output pixel of the 4 x 4 block of art pixel (x, y) of the frame, one colour.
    static uint32_t Art(const Pixels& p, int x, int y) {
        const uint32_t c = p.At(4 * x, 4 * y);
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                EXPECT_EQ(p.At(4 * x + dx, 4 * y + dy), c) << "art pixel " << x << "," << y;
        return c;
    }
};

// 576 x 1280: the field fills rows 0..255 of the art grid, the strip rows 256..319. The
// anchored panel's centre is art (72 - 32, 320 - 16): columns 36..43, rows 300..307.
TEST_F(Strip, TallOutputDrawsAnchoredUiBelowTheFieldAtItsScale) {
    AnchoredPanel();
    e->Instantiate(json{{"name", "Dot"},
                        {"components", {{{"type", "SpriteRenderer"}, {"sprite", "shapes/pair"}}}}});
    const Pixels p = Frame(576, 1280);
    ASSERT_EQ(p.height, 1280);
    for (auto [x, y] : {std::pair{36, 300}, {43, 300}, {36, 307}, {43, 307}})
        EXPECT_EQ(Art(p, x, y), kBlue) << x << "," << y;
    for (auto [x, y] : {std::pair{35, 303}, {44, 303}, {40, 299}, {40, 308}})
        EXPECT_EQ(Art(p, x, y), kBlack) << x << "," << y;
    EXPECT_EQ(Art(p, 104, 64), kBlack) << "not also at its place in the field";
    EXPECT_EQ(Art(p, 72, 128), kRed) << "the field sits at the top of the screen";
}

struct SizeCase {
    int w, h;
    bool changes;  // whether the anchored panel leaves its place in the field
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}

class StripOrNot : public Strip, public ::testing::WithParamInterface<SizeCase> {};

// Without room for a strip the frame is the one the same scene makes with no anchor at all.
// The anchored panel reaches 0.625 units (20 art rows) above the screen's bottom.
TEST_P(StripOrNot, AnchorChangesTheFrameOnlyWhenTheStripHasRoom) {
    GameObject* go = AnchoredPanel();
    Panel("Sky", {0, 3}, {4.5f, 1}, {0, 1, 0, 1});
    const Pixels anchored = Frame(GetParam().w, GetParam().h);
    go->GetComponent<ScreenAnchor>()->enabled = false;
    const Pixels plain = Frame(GetParam().w, GetParam().h);
    EXPECT_EQ(anchored.rgba != plain.rgba, GetParam().changes);
    EXPECT_EQ(renderer.letterbox().stripRows, 0);  // a disabled anchor asks for no strip
}

INSTANTIATE_TEST_SUITE_P(Table, StripOrNot,
                         ::testing::Values(SizeCase{576, 1024, false}, SizeCase{800, 600, false},
                                           SizeCase{300, 360, false},
                                           SizeCase{576, 1100, false},  // 19 free rows
                                           SizeCase{576, 1104, true},   // 20: the panel's top
                                           SizeCase{576, 1280, true}),
                         testing_support::PrintedName());

// What belongs to the field stays inside it: a sprite and a panel hanging over its bottom
// edge are cut there, so the strip shows only anchored UI.
TEST_F(Strip, FieldContentIsCutAtTheFieldsBottomEdge) {
    AnchoredPanel();
    e->Instantiate(json{{"name", "Low"},
                        {"position", {-1, -4}},
                        {"components", {{{"type", "SpriteRenderer"}, {"sprite", "shapes/pair"}}}}});
    Panel("Edge", {1, -4}, {0.5f, 0.5f}, {0, 1, 0, 1});
    const Pixels p = Frame(576, 1280);
    EXPECT_EQ(Art(p, 104, 255), kGreen);  // the panel's upper half, in the field
    EXPECT_EQ(Art(p, 104, 256), kBlack);  // its lower half would be in the strip
    EXPECT_EQ(Art(p, 40, 256), kBlack);   // the sprite hangs wholly below the field
    EXPECT_EQ(Art(p, 41, 257), kBlack);
}

// A fade or a full-screen page covers the whole field; it covers the strip too, in its order.
TEST_F(Strip, PanelOverTheWholeFieldCoversTheStrip) {
    AnchoredPanel();
    GameObject* cover = Panel("Cover", {0, 0}, {4.5f, 8}, {1, 0, 0, 1}, 10);
    Pixels p = Frame(576, 1280);
    EXPECT_EQ(Art(p, 40, 303), kRed);
    EXPECT_EQ(Art(p, 5, 319), kRed) << "down to the screen's bottom";
    cover->GetComponent<Image>()->sortingOrder = -1;
    p = Frame(576, 1280);
    EXPECT_EQ(Art(p, 40, 303), kBlue);
    EXPECT_EQ(Art(p, 5, 319), kRed);
}

struct LookCase {
    const char* what;
    json anchor;            // beyond "bottom": [-1, 0.5]
    float alpha;            // of the panel's colour
    int firstCol, lastCol;  // inked art columns on row 303 (-1: none)
    uint32_t colour;        // at column 40, row 303
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.what;
}

class StripLook : public Strip, public ::testing::WithParamInterface<LookCase> {};

TEST_P(StripLook, AnchorSetsSizeAndAlphaInTheStrip) {
    const LookCase& c = GetParam();
    AnchoredPanel(c.anchor, {0, 0, 1, c.alpha});
    const Pixels p = Frame(576, 1280);
    int first = -1, last = -1;
    for (int x = 0; x < 144; ++x)
        if (Art(p, x, 303) != kBlack) {
            if (first < 0) first = x;
            last = x;
        }
    EXPECT_EQ(std::pair(first, last), std::pair(c.firstCol, c.lastCol)) << c.what;
    EXPECT_EQ(Art(p, 40, 303), c.colour) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StripLook,
    ::testing::Values(LookCase{"own size and alpha", json::object(), 1, 36, 43, kBlue},
                      LookCase{"a size for the strip", {{"size", {0.5, 0.5}}}, 1, 32, 47, kBlue},
                      LookCase{"opaque in the strip", {{"alpha", 1}}, 0.5f, 36, 43, kBlue},
                      LookCase{"own alpha blends", json::object(), 0.5f, 36, 43, 0x000080ff},
                      LookCase{"alpha 0 still hides", {{"alpha", 1}}, 0, -1, -1, kBlack}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

TEST_F(Strip, AnchoredLabelMovesToTheStrip) {
    e->Instantiate(json{{"name", "Label"},
                        {"components",
                         {{{"type", "Text"}, {"text", "A"}, {"color", {1, 0, 0, 1}}},
                          {{"type", "ScreenAnchor"}, {"bottom", {0, 0.5}}}}}});
    // A label asks for no room of its own: an anchored panel makes the strip.
    Panel("Button", {1, 0}, {0.25f, 0.25f}, {0, 0, 1, 1}, 0, {{"bottom", {1, 1}}});
    const Pixels p = Frame(576, 1280);
    std::set<int> inkRows;
    for (int y = 0; y < 320; ++y)
        for (int x = 64; x < 80; ++x)
            if (Art(p, x, y) == kRed) inkRows.insert(y);
    ASSERT_FALSE(inkRows.empty());
    EXPECT_GE(*inkRows.begin(), 256) << "the label left the field";
    EXPECT_LE(*inkRows.rbegin(), 320 - 12);
}

TEST(StripScreenshot, HeadlessRunDrawsAtTheScreenSizeItIsGiven) {
    TempDir dir;
    const std::string png = (dir.path() / "shot.png").string();
    std::string out;
    ASSERT_EQ(RunGrumbo("--headless --scene 1 --seconds 0.5 --screen 576x1280 --screenshot " + png +
                            " --data-dir " + dir.path().string(),
                        &out),
              0)
        << out;
    Pixels p;
    std::string error;
    ASSERT_TRUE(ReadPng(png, p, error)) << error;
    ASSERT_EQ(p.width, 576);
    ASSERT_EQ(p.height, 1280);
    std::set<uint32_t> strip;
    for (int y = 1024; y < 1280; ++y)
        for (int x = 0; x < 576; ++x) strip.insert(p.At(x, y));
    EXPECT_GT(strip.size(), 3u) << "the level's buttons are drawn below the field";
}

TEST(StripScreenshot, BadScreenSizeIsRefused) {
    for (const char* bad : {"0x100", "576", "576x", "x1024", "576x9000", "576*1024", "-5x10"}) {
        std::string out;
        EXPECT_EQ(RunGrumbo(std::string("--headless --seconds 0 --screen ") + bad, &out), 2) << bad;
        EXPECT_NE(out.find("--screen"), std::string::npos) << out;
    }
}

}  // namespace

/*
 * Tests what ends up on the screen, pixel by pixel. The Draw fixture runs a headless engine on
 * small fixture pictures: a test adds objects, Frame() runs one frame and captures the output into
 * shot, and Art() and InkColumns() read that shot, so they tell nothing new until Frame() is
 * called again. Positions follow from the scene's camera: world (0, 0) is art pixel (72, 128), a
 * unit is 32 art pixels, y points up, and an art pixel is 4 x 4 output pixels. The later tests run
 * the whole program to check its screenshots, and one checks how a software OpenGL renderer is
 * recognised.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Text.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/gfx";
// Packed as RRGGBBAA, so the last byte is alpha; the black background is opaque, not 0.
constexpr uint32_t kBlack = 0x000000ff, kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;

// A headless engine on the fixture art, drawing every frame into the 576 x 1024 surface.
class Draw : public ::testing::Test {
protected:
    // The engine must be declared before the renderer reference, because members are initialised
    // in this order and the reference is looked up in the engine.
    TestEngine e{kFixture};
    Renderer& renderer = *e->FindSystem<Renderer>();

    void SetUp() override {
        renderer.SetDrawing(true);
        e->LoadSceneNow(0);  // a camera at the origin on black
    }

    GameObject* Add(json desc) { return e->Instantiate(desc); }
    // The caller gives only the fields that matter to the test; the component type is filled in
    // here, on the function's own copy of the JSON.
    GameObject* AddSprite(const std::string& name, Vec2 at, json fields) {
        fields["type"] = "SpriteRenderer";
        return Add({{"name", name}, {"position", {at.x, at.y}}, {"components", {fields}}});
    }

    // Draws one frame and reads the output back, checking it is made of whole art pixels.
    void Frame() {
        // Only the size is checked here. That an art pixel is whole is checked by Art(), for the
        // pixels a test asks about.
        e.Frames(1);
        shot = renderer.Capture();
        ASSERT_EQ(shot.width, 576);
        ASSERT_EQ(shot.height, 1024);
    }
    // The colour of art pixel (x, y) of the play field; every output pixel of it must agree.
    uint32_t Art(int x, int y) const {
        // The top left output pixel stands for the block, and the other 15 are compared with it.
        // Art pixel (72, 128) covers output columns 288 to 291 and rows 512 to 515.
        const uint32_t c = shot.At(4 * x, 4 * y);
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                EXPECT_EQ(shot.At(4 * x + dx, 4 * y + dy), c)
                    << "art pixel " << x << "," << y << " is not whole";
        return c;
    }
    // The art-pixel columns holding anything but the background: {first, last}, or {-1, -1}.
    std::pair<int, int> InkColumns() const {
        // Both ends stay -1 when nothing is drawn, which the tests use as the sign of an empty
        // picture.
        std::pair<int, int> out{-1, -1};
        for (int x = 0; x < 144; ++x)
            for (int y = 0; y < 256; ++y)
                if (shot.At(4 * x + 1, 4 * y + 1) != kBlack) {
                    // The first inked column is kept and the last one moves along. The break
                    // leaves only the rows of this column, so the scan goes on to the right.
                    if (out.first < 0) out.first = x;
                    out.second = x;
                    break;
                }
        return out;
    }

    Pixels shot;
};

TEST_F(Draw, LabelMatchesTheExpectedImage) {
    Add({{"name", "Label"},
         {"components", {{{"type", "Text"}, {"text", "AB\nA"}, {"color", {1, 0, 0, 1}}}}}});
    Frame();
    std::istringstream expected(ReadFile(kFixture + "/label.expected"));
    // The expected file describes a window whose top left is art pixel (67, 122). Its lines are
    // rows and 'X' is ink; blank lines and lines starting with '#' do not count as rows.
    int row = 122, checked = 0;
    for (std::string line; std::getline(expected, line);) {
        if (line.empty() || line[0] == '#') continue;
        for (int i = 0; i < static_cast<int>(line.size()); ++i, ++checked)
            EXPECT_EQ(Art(67 + i, row), line[i] == 'X' ? kRed : kBlack)
                << "at column " << 67 + i << ", row " << row;
        ++row;
    }
    // Without this count an empty or shortened file would pass, since the loop would compare
    // little or nothing.
    EXPECT_EQ(checked, 11 * 14);
    // The label is 7 columns wide and centred on 72, so it covers 69 to 75.
    EXPECT_EQ(InkColumns(), std::pair(69, 75));  // nothing is drawn outside the window
}

TEST_F(Draw, OutlineRingsEveryGlyphPixelInTheEightDirections) {
    Add({{"name", "Label"},
         {"components",
          {{{"type", "Text"},
            {"text", "AB\nA"},
            {"color", {1, 0, 0, 1}},
            {"outline", {0, 1, 0, 1}}}}}});
    Frame();
    std::vector<std::string> ink;  // the label's pixels as drawn without an outline
    std::istringstream expected(ReadFile(kFixture + "/label.expected"));
    for (std::string line; std::getline(expected, line);)
        if (!line.empty() && line[0] != '#') ink.push_back(line);
    // Answers false outside the window, so the search for neighbours below can step over its
    // edges.
    const auto inked = [&ink](int col, int row) {
        return row >= 0 && row < int(ink.size()) && col >= 0 && col < int(ink[row].size()) &&
               ink[row][col] == 'X';
    };
    int ringed = 0;
    for (int row = 0; row < int(ink.size()); ++row)
        for (int col = 0; col < int(ink[row].size()); ++col) {
            // The search takes in the pixel itself, which does no harm: an inked pixel is expected
            // red whether or not it has neighbours. Only a pixel without ink next to an inked one
            // is expected green.
            bool next = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) next = next || inked(col + dx, row + dy);
            const uint32_t want = inked(col, row) ? kRed : next ? kGreen : kBlack;
            ringed += want == kGreen;
            EXPECT_EQ(Art(67 + col, 122 + row), want)
                << "at column " << 67 + col << ", row " << 122 + row;
        }
    // Makes sure the window really held a ring; with no ink in the file there would be no green to
    // look for.
    EXPECT_GT(ringed, 30);
}

struct AlignCase {
    int alignment;
    float fontSize;
    std::pair<int, int> ink;  // first and last inked art column
};

// Draw is already a GoogleTest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class LabelPlacement : public Draw, public ::testing::WithParamInterface<AlignCase> {};

// "AB" is 7 font pixels wide; the object stands on column 72.
TEST_P(LabelPlacement, AlignsOnTheObjectAndScalesByFontSize) {
    Add({{"name", "Label"},
         {"components",
          {{{"type", "Text"},
            {"text", "AB"},
            {"alignment", GetParam().alignment},
            {"fontSize", GetParam().fontSize}}}}});
    Frame();
    EXPECT_EQ(InkColumns(), GetParam().ink);
}

// Left puts the first column on 72, so 7 pixels reach 78; right ends just before it, 65 to 71. At
// size 2 the text is 14 wide: centred it starts at 72 - 7 = 65, and on the left it runs from 72 to
// 85.
INSTANTIATE_TEST_SUITE_P(Table, LabelPlacement,
                         ::testing::Values(AlignCase{-1, 1, {72, 78}}, AlignCase{1, 1, {65, 71}},
                                           AlignCase{0, 2, {65, 78}}, AlignCase{-1, 2, {72, 85}}),
                         [](const auto& info) {
                             const int a = info.param.alignment;
                             return testing_support::CaseName(
                                 (a < 0   ? "left size "
                                  : a > 0 ? "right size "
                                          : "centre size ") +
                                 ::testing::PrintToString(info.param.fontSize));
                         });

TEST_F(Draw, LabelWithZeroAlphaIsHiddenAndShowsAgain) {
    GameObject* go =
        Add({{"name", "Label"},
             {"components", {{{"type", "Text"}, {"text", "A"}, {"color", {1, 1, 1, 0}}}}}});
    Frame();
    EXPECT_EQ(InkColumns(), std::pair(-1, -1));
    // The change is made on the live component, so the next frame must read the colour again and
    // not rely on what it found when the label was hidden.
    go->GetComponent<Text>()->color.a = 1;
    Frame();
    // The A is 3 pixels wide and centred on column 72.
    EXPECT_EQ(InkColumns(), std::pair(71, 73));
}

TEST_F(Draw, LabelTextChangesAreTraced) {
    GameObject* go = Add({{"name", "Score"}, {"components", {{{"type", "Text"}, {"text", "0"}}}}});
    Text& t = *go->GetComponent<Text>();
    e.Frames(1);
    t.SetText("10");
    t.SetText("10");  // no change, no event
    e.Frames(1);
    t.SetText("");
    auto events = e.Events("label");
    // The starting text "0" and the repeated "10" give no event, which leaves two.
    ASSERT_EQ(events.size(), 2u);
    // The change was made after frame 0 ran and before frame 1, and it is traced under frame 0,
    // the last one run.
    EXPECT_EQ(events[0], json({{"f", 0}, {"ev", "label"}, {"name", "Score"}, {"text", "10"}}));
    EXPECT_EQ(events[1], json({{"f", 1}, {"ev", "label"}, {"name", "Score"}, {"text", ""}}));
}

// "shapes/pair" is 2 x 2, red column then green, pivot on its top-left pixel.
TEST_F(Draw, SpriteSitsOnItsPivotAndFlipsAboutIt) {
    // The sprites stand a unit apart, so they do not overlap: y = -1 is row 128 + 32 = 160, y = 1
    // is row 96, and x = 1 is column 104.
    AddSprite("Plain", {0, 0}, {{"sprite", "shapes/pair"}});
    AddSprite("Flipped", {0, -1}, {{"sprite", "shapes/pair"}, {"flipX", true}});
    GameObject* mirrored = AddSprite("Mirrored", {0, 1}, {{"sprite", "shapes/pair"}});
    mirrored->localScale = {-1, 1, 1};
    GameObject* upside = AddSprite("Upside", {1, 0}, {{"sprite", "shapes/pair"}, {"flipY", true}});
    (void)upside;
    Frame();
    // Plain: columns 72, 73 below row 128.
    EXPECT_EQ(Art(72, 128), kRed);
    EXPECT_EQ(Art(73, 129), kGreen);
    EXPECT_EQ(Art(74, 128), kBlack);
    EXPECT_EQ(Art(71, 128), kBlack);
    // A flip and a negative scale both mirror about the pivot: columns 70, 71, red on the right.
    for (int row : {160, 96}) {
        // Mirroring about the pivot's left edge sends columns 72 and 73 to 71 and 70, which leaves
        // column 72 empty.
        EXPECT_EQ(Art(70, row), kGreen) << row;
        EXPECT_EQ(Art(71, row), kRed) << row;
        EXPECT_EQ(Art(72, row), kBlack) << row;
    }
    // flipY: rows 126, 127 above the pivot.
    EXPECT_EQ(Art(104, 126), kRed);
    EXPECT_EQ(Art(105, 127), kGreen);
    EXPECT_EQ(Art(104, 128), kBlack);
}

TEST_F(Draw, SpriteColourTintsAndItsAlphaBlendsOrHides) {
    AddSprite("Tinted", {0, 0}, {{"sprite", "shapes/pair"}, {"color", {1, 0.5, 1, 1}}});
    AddSprite("Half", {1, 0}, {{"sprite", "shapes/pair"}, {"color", {1, 1, 1, 0.5}}});
    AddSprite("Gone", {-1, 0}, {{"sprite", "shapes/pair"}, {"color", {1, 1, 1, 0}}});
    Frame();
    // The tint multiplies channel by channel. It halves only green, so the red pixel keeps its
    // full value.
    EXPECT_EQ(Art(72, 128), kRed);
    // Takes the green byte out of RRGGBBAA. Half of 255 is 127.5, and the margin of 2 leaves room
    // for rounding.
    const uint32_t greenHalf = Art(73, 128) >> 16 & 0xff;
    EXPECT_NEAR(greenHalf, 128, 2);
    // This is the red byte. At half alpha over black, 255 also comes down to about 128.
    const uint32_t redHalf = Art(104, 128) >> 24;
    EXPECT_NEAR(redHalf, 128, 2);
    // The hidden sprite would stand at x = -1, which is column 72 - 32 = 40.
    EXPECT_EQ(Art(40, 128), kBlack);
}

TEST_F(Draw, DrawsTheSameAfterTheTexturesAreMadeAgain) {
    AddSprite("Plain", {0, 0}, {{"sprite", "shapes/pair"}});
    Frame();
    const Pixels before = shot;
    renderer.ReloadTextures();
    Frame();
    EXPECT_TRUE(shot.rgba == before.rgba);
    // Two empty frames would be equal as well, so one pixel is checked to show that the sprite was
    // drawn.
    EXPECT_EQ(Art(72, 128), kRed);
}

// A big picture (a backdrop) has a texture of its own, given back as a scene loads and
// made again when next drawn: it shows the same before and after, in every scene.
TEST_F(Draw, BigPictureDrawsTheSameAcrossSceneLoads) {
    const json big = {{"name", "Big"},
                      {"position", {-1, 1}},
                      {"components", {{{"type", "SpriteRenderer"}, {"sprite", "shapes/big"}}}}};
    const json small = {{"name", "Small"},
                        {"position", {1.5f, -2}},
                        {"components", {{{"type", "SpriteRenderer"}, {"sprite", "shapes/pair"}}}}};
    // The big picture is added before the small one here and again after each load, so that ties
    // in drawing order fall the same way.
    Add(big);
    Add(small);
    Frame();
    const Pixels before = shot;
    EXPECT_EQ(Art(40, 96), kRed);
    EXPECT_EQ(Art(41, 96), kGreen);
    EXPECT_EQ(Art(40, 96 + 50), kBlue);
    // Two rounds make the picture's texture go and come back more than once. The empty frame in
    // between shows that the loaded scene really dropped the old objects, so the match afterwards
    // comes from the new ones.
    for (int load = 0; load < 2; ++load) {
        e->LoadSceneNow(0);
        Frame();
        EXPECT_EQ(InkColumns(), (std::pair<int, int>{-1, -1})) << "the scene is empty again";
        Add(big);
        Add(small);
        Frame();
        EXPECT_TRUE(shot.rgba == before.rgba) << "after load " << load;
    }
}

TEST_F(Draw, HigherSortingOrderDrawsOnTopAndTiesGoToTheLaterObject) {
    // The green sprite is added first, so it can win only by its sorting order. The pair at x = 1
    // has equal orders, and there the later object wins.
    AddSprite("GreenHigh", {0, 0}, {{"sprite", "shapes/green"}, {"sortingOrder", 1}});
    AddSprite("BlueLow", {0, 0}, {{"sprite", "shapes/blue"}});
    AddSprite("BlueFirst", {1, 0}, {{"sprite", "shapes/blue"}});
    AddSprite("GreenLater", {1, 0}, {{"sprite", "shapes/green"}});
    Frame();
    EXPECT_EQ(Art(72, 128), kGreen);
    EXPECT_EQ(Art(104, 128), kGreen);
}

// Sprites live in the world the camera looks at; UI images stay on the play field.
TEST_F(Draw, CameraMovesAndZoomsTheWorldButNotTheInterface) {
    AddSprite("World", {1, 0}, {{"sprite", "shapes/pair"}});
    Add({{"name", "Panel"},
         {"position", {0, 2}},
         {"components", {{{"type", "Image"}, {"color", {0, 0, 1, 1}}, {"size", {0.25, 0.25}}}}}});
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // World and panel are both checked after the move: the sprite shifts from column 104 to 72,
    // while the panel stays centred on column 72, row 128 - 2 * 32 = 64.
    cam->gameObject().SetPosition({1, 0, 0});
    Frame();
    EXPECT_EQ(Art(72, 128), kRed);  // the world point (1, 0) is now in the middle
    EXPECT_EQ(Art(68, 60), kBlue);  // panel: columns 68..75, rows 60..67
    EXPECT_EQ(Art(75, 67), kBlue);
    EXPECT_EQ(Art(76, 64), kBlack);
    cam->orthographicSize = 8;  // twice as much world: a unit is 16 art pixels
    cam->gameObject().SetPosition({0, 0, 0});
    Frame();
    // With 16 art pixels to a unit, x = 1 is column 72 + 16 = 88. Which of the sprite's two
    // colours the single pixel takes is left open; it only has to be drawn.
    EXPECT_NE(Art(88, 128), kBlack);  // the 2-pixel sprite is 1 pixel now
    EXPECT_EQ(Art(87, 128), kBlack);
    EXPECT_EQ(Art(89, 128), kBlack);
    EXPECT_EQ(Art(88, 129), kBlack);
    EXPECT_EQ(Art(68, 60), kBlue);
    // Zooming changes how much world is seen, not the size of the surface.
    EXPECT_EQ(Screen::height(), 1024);
    EXPECT_EQ(Screen::width(), 576);
}

// A 0.5 x 0.25 unit panel is 16 x 8 art pixels: columns 64..79, rows 124..131.
TEST_F(Draw, SlicedImageStretchesItsMiddleAndKeepsItsBorder) {
    Add({{"name", "Panel"},
         {"components", {{{"type", "Image"}, {"sprite", "shapes/frame"}, {"size", {0.5, 0.25}}}}}});
    Frame();
    for (int x : {64, 79}) EXPECT_EQ(Art(x, 128), kRed) << x;
    for (int y : {124, 131}) EXPECT_EQ(Art(70, y), kRed) << y;
    // Columns 65 and 78 lie just inside the border, so they would turn red if the border grew
    // along with the middle.
    for (int x : {65, 72, 78}) EXPECT_EQ(Art(x, 125), kGreen) << x;
    EXPECT_EQ(Art(72, 130), kGreen);
    EXPECT_EQ(Art(63, 128), kBlack);
    EXPECT_EQ(Art(80, 128), kBlack);
    EXPECT_EQ(Art(70, 123), kBlack);
    EXPECT_EQ(Art(70, 132), kBlack);
}

// F3 steps the view: off, colliders, colliders with details, off again.
TEST_F(Draw, DebugBoxesAreOutlinedAtBothStepsOfTheDebugView) {
    // The boxes come from a callback, so this test needs no colliders: it returns one box of 1 x 1
    // unit about the origin.
    renderer.SetDebugBoxes([] { return std::vector<Renderer::Box>{{{0, 0}, {1, 1}, 0}}; });
    for (bool outlined : {false, true, true, false}) {
        Frame();
        // A unit box about the middle is 32 pixels wide.
        EXPECT_EQ(InkColumns(), outlined ? std::pair(56, 88) : std::pair(-1, -1))
            << int(renderer.debugView());
        EXPECT_EQ(Art(72, 128), kBlack);  // an outline, not a fill
        // Stepping comes after the checks, so the first round sees the view as it starts, and the
        // fourth sees it after three steps, back at off.
        renderer.CycleDebugView();
    }
}

TEST(Screenshot, HeadlessSceneZeroIsDrawnAtFourTimesTheGrid) {
    TempDir dir;
    const std::string png = (dir.path() / "shot.png").string();
    std::string out;
    // The program runs as a user would start it, with a fresh temporary folder as its data folder,
    // so files of earlier runs cannot change the picture.
    ASSERT_EQ(RunGrumbo("--headless --scene 0 --seconds 0.5 --screenshot " + png + " --data-dir " +
                            dir.path().string(),
                        &out),
              0)
        << out;
    Pixels p;
    std::string error;
    ASSERT_TRUE(ReadPng(png, p, error)) << error;
    EXPECT_EQ(p.width, 576);
    EXPECT_EQ(p.height, 1024);
    // Counting distinct colours tells a drawn scene from a blank or nearly blank one without tying
    // the test to exact art.
    std::set<uint32_t> colours(p.rgba.begin(), p.rgba.end());
    EXPECT_GT(colours.size(), 8u);  // sky, grass, flowers, the bug, labels and buttons
    for (uint32_t c : colours) EXPECT_EQ(c & 0xff, 0xffu) << "the frame is opaque";
}

TEST(Screenshot, RunOfNoFramesShowsTheSceneAsBuilt) {
    TempDir dir;
    const std::string png = (dir.path() / "shot.png").string();
    // With 0 seconds there is no frame to draw during the run, yet the screenshot must still show
    // the scene.
    ASSERT_EQ(RunGrumbo("--headless --seconds 0 --screenshot " + png + " --data-dir " +
                        dir.path().string()),
              0);
    Pixels p;
    std::string error;
    ASSERT_TRUE(ReadPng(png, p, error)) << error;
    EXPECT_GT(std::set<uint32_t>(p.rgba.begin(), p.rgba.end()).size(), 8u);
}

TEST(Screenshot, UnwritablePathFailsTheRun) {
    TempDir dir;
    std::string out;
    // The folders in this path do not exist. The run itself would succeed, so exit code 1 has to
    // come from the screenshot.
    const int code = RunGrumbo("--headless --seconds 0.1 --screenshot " +
                                   (dir.path() / "no/such/dir/x.png").string() + " --data-dir " +
                                   dir.path().string(),
                               &out);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("cannot write"), std::string::npos) << out;
}

}  // namespace

TEST(FrameScale, OpenGlRasterisedOnTheCpuIsKnownByItsRendererString) {
    // One software name stands inside another renderer's string, so looking at the start alone is
    // not enough. A graphics card's string can mention LLVM too, so that word by itself is no sign
    // of software drawing. An empty string counts as hardware.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, cpu] : cases) EXPECT_EQ(SoftwareGl(name), cpu) << name;
}

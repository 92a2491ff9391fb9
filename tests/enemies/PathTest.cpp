/*
 * Tests path following from the single step up to the picture on screen. The first tests call
 * engine::PathStep directly on a mover and a row of points, carrying the index from one call to
 * the next as a caller must. The next ones build PathController objects from scene data and check
 * which points they list, in what order and where. The last one renders a board and looks for the
 * paths' colours in the captured pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "enemies/FlyerBoard.h"
#include "enemies/PathController.h"
#include "engine/anim/Movers.h"
#include "engine/gfx/Renderer.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::TestEngine;

// A mover and a path of points at the given x on y = 0.
struct Track {
    // The engine is declared first, so it is built before the objects made from it and outlives
    // the points.
    TestEngine e;
    engine::GameObject* mover;
    std::vector<engine::PathPoint> points;

    Track(float moverX, std::vector<float> xs) {
        mover = e->Instantiate(json{{"name", "Mover"}, {"position", {moverX, 0}}});
        for (float x : xs) points.emplace_back(*e->Instantiate(json{{"position", {x, 0}}}));
    }
};

// The travel of one frame is given directly; the test multiplies it by 60 to get the speed that
// PathStep takes with a time step of 1/60.
struct StepCase {
    const char* what;
    float moverX;
    float speedTimesDt;
    float expectX;
    int expectIndex;
};

TEST(PathStep, OneFrameOfTravel) {
    const StepCase cases[] = {
        {"on the target: stays, passes it", 1.0f, 0.3f, 1.0f, 1},
        {"0.25 away, v*dt 0.3: lands on it, passes it only next frame", 0.75f, 0.3f, 1.0f, 0},
        {"far away: moves v*dt toward it", -1.0f, 0.3f, -0.7f, 0},
        {"0.2 away: moves and passes it in this frame", 0.8f, 0.1f, 0.9f, 1},
        {"0.2 away, standing still: passes it all the same", 0.8f, 0.0f, 0.8f, 1},
    };
    for (const StepCase& c : cases) {
        Track s(c.moverX, {1.0f, 3.0f});
        int index = 0;
        const bool finished =
            engine::PathStep(*s.mover, s.points, index, c.speedTimesDt * 60, 0.2f, 1.0f / 60);
        EXPECT_NEAR(s.mover->position().x, c.expectX, 1e-5f) << c.what;
        EXPECT_EQ(index, c.expectIndex) << c.what;
        EXPECT_FALSE(finished) << c.what;
    }
}

TEST(PathStep, LandedOnAPointPassesItTheNextFrame) {
    Track s(0.75f, {1.0f, 3.0f});
    int index = 0;
    // Speed 18 for 1/60 s is a travel of 0.3, so the first call lands on the point and the second
    // finds the mover there and advances the index.
    engine::PathStep(*s.mover, s.points, index, 18, 0.2f, 1.0f / 60);
    engine::PathStep(*s.mover, s.points, index, 18, 0.2f, 1.0f / 60);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(s.mover->position().x, 1.0f);  // that frame's move went nowhere
}

TEST(PathStep, PutsTheMoverInThePlaneOfTheGame) {
    Track s(0, {0.5f});
    s.mover->SetPosition({0, 0, 4});
    int index = 0;
    // The travel is only 1/60 of a unit, so z going from 4 to 0 in one call shows that depth is
    // set at once, not approached at the given speed.
    engine::PathStep(*s.mover, s.points, index, 1, 0.2f, 1.0f / 60);
    EXPECT_EQ(s.mover->position().z, 0);
}

TEST(PathStep, FinishesWhenTheIndexPassesTheLastPoint) {
    std::vector<float> xs;
    // Twelve points from 0 to 5.5; at 0.05 a frame the walk takes about 110 frames, and the limit
    // of 1000 only stops a path that never finishes.
    for (int i = 0; i < 12; ++i) xs.push_back(i * 0.5f);
    Track s(0, xs);
    int index = 0, frames = 0;
    bool finished = false;
    while (!finished && frames < 1000) {
        finished = engine::PathStep(*s.mover, s.points, index, 3, 0.2f, 1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(index, 12);
    EXPECT_NEAR(s.mover->position().x, 5.5f, 0.2f);
    // Past the end nothing moves and the path stays finished.
    const float x = s.mover->position().x;
    // The index now equals the number of points, and calling again with it must be harmless.
    EXPECT_TRUE(engine::PathStep(*s.mover, s.points, index, 3, 0.2f, 1.0f / 60));
    EXPECT_EQ(s.mover->position().x, x);
}

TEST(PathController, PointsAreTheActiveDescendantsParentsFirst) {
    TestEngine e;
    // A2 is left out for being inactive itself, B1 because its parent is. A1 follows A directly,
    // before C, so the order is depth first.
    engine::GameObject* path = e->Instantiate(json{
        {"name", "Path"},
        {"components", {{{"type", "PathController"}}}},
        {"children",
         {{{"name", "A"}, {"children", {{{"name", "A1"}}, {{"name", "A2"}, {"active", false}}}}},
          {{"name", "B"}, {"active", false}, {"children", {{{"name", "B1"}}}}},
          {{"name", "C"}}}}});
    std::vector<std::string> names;
    for (auto& p : path->GetComponent<PathController>()->path_objs)
        names.push_back(p.object()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "C"}));
}

TEST(PathController, TheCompactFormKeepsPointsAsPlacesThatFollowThePath) {
    TestEngine e;
    // The numbers are x, y pairs relative to the object that holds them. A's point is (1, 2) + (5,
    // 5) + (1, 0) = (7, 7); the path's second pair is (1, 2) + (0.5, -1) = (1.5, 1).
    engine::GameObject* path = e->Instantiate(
        json{{"name", "Path"},
             {"position", {1, 2}},
             {"components", {{{"type", "PathController"}}}},
             {"children", {{{"name", "A"}, {"position", {5, 5}}, {"points", {1, 0}}}}},
             {"points", {0, 0, 0.5, -1, 2, 3}}});
    const size_t objects = e->world.Count();
    const auto& points = path->GetComponent<PathController>()->path_objs;
    // A child and its own points come before the path's points, as a child object would.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].object()->name, "A");
    EXPECT_EQ(points[1].position(), engine::Vec3(7, 7));
    EXPECT_EQ(points[3].position(), engine::Vec3(1.5f, 1));
    EXPECT_EQ(e->world.Count(), objects);
    EXPECT_EQ(engine::Find("Path.1"), nullptr);
    // Each point still takes an id, so what is made next is numbered as before.
    const engine::GameObject* next = e->Instantiate(json{{"name", "Next"}});
    // After the path come A, A's one point, the path's three points and then this object: six ids
    // in all.
    EXPECT_EQ(next->id(), path->id() + 1 + 1 + 1 + 3);
    // Positions are worked out from the path's current place, so moving it to the origin shifts
    // the point without rebuilding the list.
    path->localPosition = {0, 0, 0};
    EXPECT_EQ(points[3].position(), engine::Vec3(0.5f, -1));
    // The reference to the list must not be used once the path is destroyed; the copy can be, and
    // it then reports that its path is gone.
    const engine::PathPoint kept = points[3];  // held past its path, as a copy
    e->Destroy(*path);
    e.Frames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.object(), nullptr);
}

}  // namespace

namespace {

// F3 steps the debug view: off, colliders, details. Only at the details step does a live
// flyer draw its path; a path nobody flies stays undrawn at every step (a level holds 130).
TEST(PathController, TheDebugViewDrawsOnlyTheLiveFlyersPathsAtItsDetailsStep) {
    enemies_test::FlyerBoard b;
    engine::Renderer& renderer = *b.e->FindSystem<engine::Renderer>();
    renderer.SetDrawing(true);
    b.Make(json{{"name", "Camera"},
                {"position", {0, 0, -10}},
                {"components", {{{"type", "Camera"}, {"orthographicSize", 4}}}}});
    b.Make(json{{"name", "Flown"},
                {"components", {{{"type", "PathController"}, {"rayColor", {1, 0, 0, 1}}}}},
                {"points", {-1, 0, 1, 0, 1, 1}}});
    b.Make(json{{"name", "Unflown"},
                {"components", {{{"type", "PathController"}, {"rayColor", {0, 0, 1, 1}}}}},
                {"points", {-1, -1, 1, -1}}});
    // Every entry names the same path, so the outcome does not depend on which entry the flyer
    // uses.
    json flown = json::array();
    for (int i = 0; i < 29; ++i) flown.push_back("Flown");
    engine::GameObject& flyer =
        b.Make({{"name", "SplitBee"},
                {"tag", "Enermy"},
                {"position", {-1, 0}},
                {"components", {{{"type", "BeeController2"}, {"PathToFollow", flown}}}}});
    // Runs a frame first, so a change of view or a destroyed flyer shows in the capture. Colours
    // must match exactly, and four picture pixels make one art column. The set is sorted: its
    // first and last entries are the left and right edges of what was drawn.
    const auto inked = [&](uint32_t colour) {
        b.e.Frames(1);
        const engine::Pixels shot = renderer.Capture();
        std::set<int> columns;  // art columns holding the colour
        for (int x = 0; x < shot.width; ++x)
            for (int y = 0; y < shot.height; ++y)
                if (shot.At(x, y) == colour) columns.insert(x / 4);
        return columns;
    };
    // Packed with red in the highest byte and alpha in the lowest, matching the rayColor values of
    // the two paths.
    constexpr uint32_t kRed = 0xff0000ffu, kBlue = 0x0000ffffu;
    struct Step {
        engine::DebugView view;
        bool flownDrawn;
    };
    for (const Step& step :
         {Step{engine::DebugView::Off, false}, Step{engine::DebugView::Colliders, false},
          Step{engine::DebugView::Details, true}}) {
        ASSERT_EQ(renderer.debugView(), step.view);
        const std::set<int> red = inked(kRed);
        EXPECT_EQ(!red.empty(), step.flownDrawn) << int(step.view);
        if (step.flownDrawn) {
            // World x = 0 is at art column 72 and a unit is 32 columns wide, so x = -1 is column
            // 40 and x = 1.1 falls in column 107.
            EXPECT_EQ(*red.begin(), 72 - 32);       // the line starts at x = -1
            EXPECT_EQ(*red.rbegin(), 72 + 32 + 3);  // the circle around (1, 0) reaches x = 1.1
        }
        EXPECT_TRUE(inked(kBlue).empty()) << int(step.view);
        // Cycling comes after the checks, so each pass sees the view it names and the third leaves
        // the view off again.
        renderer.CycleDebugView();
    }
    EXPECT_EQ(renderer.debugView(), engine::DebugView::Off);  // a third press turns it off
    EXPECT_TRUE(inked(kRed).empty());
    renderer.CycleDebugView();
    renderer.CycleDebugView();
    // The line must be visible before the flyer goes, or the empty result afterwards would prove
    // nothing.
    ASSERT_FALSE(inked(kRed).empty());
    engine::Destroy(flyer);  // the flyer gone, its path is not drawn
    EXPECT_TRUE(inked(kRed).empty());
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/looksee";

// The look-see scene end to end: the input file holds both on-screen buttons at once,
// the label follows, and the bug walks only while exactly one is held.
TEST(LookSeeScene, TwoHeldButtonsWalkTheBugAndRelabel) {
    TestEngine e{kFixture};
    e->LoadSceneNow(0);
    InputScript s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("0.5 down button:LeftButton\n1 down button:RightButton\n1.5 up button:LeftButton\n"
                "2 up button:RightButton\n",
                "in", error))
        << error;
    e->SetInputScript(s);
    GameObject* bug = e->world.Find("Bug");
    ASSERT_NE(bug, nullptr);
    std::vector<float> x;
    for (int i = 0; i < 5; ++i) {
        e.Frames(30);
        x.push_back(bug->position().x);
    }
    EXPECT_EQ(x[0], 0);            // nothing held yet
    EXPECT_LT(x[1], -0.5f);        // left for half a second
    EXPECT_FLOAT_EQ(x[2], x[1]);   // both held: standing
    EXPECT_GT(x[3], x[2] + 0.5f);  // right only
    EXPECT_FLOAT_EQ(x[4], x[3]);   // none
    std::vector<std::string> labels;
    for (auto& ev : e.Events("label"))
        if (ev["name"] == "HeldLabel") labels.push_back(ev["text"]);
    EXPECT_EQ(labels, (std::vector<std::string>{"HELD: LEFT", "HELD: LEFT + RIGHT", "HELD: RIGHT",
                                                "HELD: NONE"}));
    // Each press knocks, in the frame the input file names.
    std::vector<int> knocks;
    for (auto& ev : e.Events("sound"))
        if (ev["op"] == "play" && ev["name"] == "Knock") knocks.push_back(ev["f"]);
    EXPECT_EQ(knocks, (std::vector<int>{30, 60}));
}

TEST(LookSeeScene, PressMakesTheFlowerBloomAndSwayAgain) {
    TestEngine e{kFixture};
    e->LoadSceneNow(0);
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("0.5 tap button:RightButton\n", "in", error)) << error;
    e->SetInputScript(s);
    auto* flower = e->world.Find("BigFlower")->GetComponent<Animator>();
    e.Frames(30);
    EXPECT_EQ(flower->state(), "Sway");
    e.Frames(2);
    EXPECT_EQ(flower->state(), "Bloom");
    e.Frames(60);
    EXPECT_EQ(flower->state(), "Sway");
}

}  // namespace

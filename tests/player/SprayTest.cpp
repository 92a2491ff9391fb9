#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/BigBulletController.h"
#include "player/Bullet.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

/// A spray from the game's own templates (and animation machines), followed frame by
/// frame: every animation state it passes through, its heights, and when it is removed.
struct Flight {
    std::vector<std::string> states;
    std::vector<float> ys;
    int removedAfter = -1;  // frames until it was gone; -1 while it lives
};

Flight Follow(TestEngine& e, engine::GameObject* go, int frames) {
    Flight f;
    engine::ObjectRef ref(go);
    for (int i = 1; i <= frames; ++i) {
        e.Frames(1);
        if (!ref) {
            f.removedAfter = i;
            break;
        }
        f.ys.push_back(ref->position().y);
        const std::string& st = ref->GetComponent<engine::Animator>()->state();
        if (f.states.empty() || f.states.back() != st) f.states.push_back(st);
    }
    return f;
}

engine::GameObject* Spray(TestEngine& e, const char* name, float y = 0) {
    return e->Instantiate(engine::TemplateRef{name}, {0, y, 0});
}

/// A static trigger box where sprays are created: touched in their first frame.
void Obstacle(TestEngine& e) {
    e->Instantiate(nlohmann::json{
        {"name", "Bee"},
        {"tag", "Enermy"},
        {"components", {{{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}, {"isTrigger", true}}}}});
}

TEST(SmallSpray, RunsItsStagesOnceEachAndComesToRestHiddenBelowItsEndHeight) {
    TestEngine e;
    engine::GameObject* go = Spray(e, "Bullet");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag, "Bullet");
    Bullet* b = go->GetComponent<Bullet>();
    const Flight f = Follow(e, go, 3 * 60);
    EXPECT_EQ(f.states,
              (std::vector<std::string>{"BulletStart", "BulletAnim1", "BulletAnim2", "BulletAnim3",
                                        "BulletAnim4", "BulletAnim3", "BulletAnim4", "BulletAnim5",
                                        "BulletAnim6", "BulletAnim7"}));
    EXPECT_EQ(f.removedAfter, -1);  // nothing removes a spray at rest
    // 6, 4.5, 3.5, 2.5, 1.5 units a second between the stages: 2.86 in 0.79 s, then rest.
    EXPECT_NEAR(f.ys.back(), 2.86f, 0.05f);
    EXPECT_FLOAT_EQ(b->speed, 0);
    EXPECT_FLOAT_EQ(b->endPosY, 3.75f);
    EXPECT_FALSE(go->GetComponent<engine::BoxCollider2D>()->enabled);
    EXPECT_EQ(f.ys[f.ys.size() - 1], f.ys[f.ys.size() - 60]);
    EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->sprite, "playerspray/none");
}

TEST(BigSpray, RunsItsEighteenStagesWritesDoneOnceAndIsRemovedAtItsEndHeight) {
    TestEngine e;
    engine::GameObject* go = Spray(e, "BigBullet", -2);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag, "BigBullet");
    const float speed = go->GetComponent<BigBulletController>()->speed;
    ASSERT_GT(speed, 3.5f);
    const Flight f = Follow(e, go, 3 * 60);
    EXPECT_EQ(f.states, (std::vector<std::string>{"anim0", "anim3", "anim5", "anim3", "anim5",
                                                  "anim1", "anim6", "anim5", "anim6", "anim7",
                                                  "anim2", "anim7", "anim2", "anim7", "anim2",
                                                  "anim7", "anim2", "anim7", "anim2"}));
    int done = 0;
    for (auto& j : e.Events("log")) done += j["text"] == "done";
    EXPECT_EQ(done, 1);

    // Past 0.75 s it still rises at its speed less 3.5, and it goes without an ending the
    // frame its next step would reach 6 above the start.
    ASSERT_GT(f.removedAfter, 0);
    const size_t n = f.ys.size();
    EXPECT_NEAR((f.ys[n - 1] - f.ys[n - 2]) * 60, speed - 3.5f, 1e-3);
    EXPECT_LT(f.ys.back(), 4.0f);
    EXPECT_GE(f.ys.back() + (speed - 3.5f) / 60, 4.0f - 1e-5);
    EXPECT_EQ(std::count(f.states.begin(), f.states.end(), "anim8"), 0);
}

TEST(BigSpray, OutreachesTheSmallSprayByFar) {
    TestEngine e;
    engine::GameObject* small = Spray(e, "Bullet");
    engine::GameObject* big = Spray(e, "BigBullet");
    engine::ObjectRef bigRef(big);
    float top = 0;
    for (int i = 0; i < 3 * 60 && bigRef; ++i) {
        top = bigRef->position().y;
        e.Frames(1);
    }
    EXPECT_GT(top, small->position().y + 2.5f);
}

TEST(SmallSpray, ReachingItsEndHeightIsRemovedAtOnceWithoutAnEnding) {
    // Stored stage times take the place of the defaults: with none due, it never slows.
    TestEngine e;
    engine::GameObject* go =
        e->Instantiate(nlohmann::json{{"name", "Fast"},
                                      {"position", {0, 1}},
                                      {"components",
                                       {{{"type", "Animator"}, {"controller", "Bullet"}},
                                        {{"type", "Bullet"},
                                         {"timeTrigger1", 9},
                                         {"timeTrigger2", 9},
                                         {"timeTrigger3", 9},
                                         {"timeTrigger4", 9},
                                         {"timeTrigger4b", 9},
                                         {"timeTrigger4c", 9},
                                         {"timeTrigger5", 9},
                                         {"timeTrigger6", 9},
                                         {"timeTrigger7", 9}}}}});
    const Flight f = Follow(e, go, 60);
    EXPECT_EQ(f.states, std::vector<std::string>{"BulletStart"});
    // 6 a second from 1 toward 4.75: 0.1 a frame, so the frame that would reach it removes it.
    ASSERT_GT(f.removedAfter, 0);
    EXPECT_LT(f.ys.back(), 4.75f);
    EXPECT_GT(f.ys.back(), 4.6f);
    EXPECT_EQ(f.removedAfter, static_cast<int>(f.ys.size()) + 1);
}

struct EndingCase {
    const char* spray;
    std::vector<std::string> states;
    int frames;  // until it is gone
};

class Ending : public testing::TestWithParam<EndingCase> {};

TEST_P(Ending, ATouchInTheFirstFrameStillPlaysTheWholeEndingWhereItWas) {
    const EndingCase& c = GetParam();
    TestEngine e;
    Obstacle(e);
    engine::GameObject* go = Spray(e, c.spray);
    const Flight f = Follow(e, go, 60);
    EXPECT_EQ(f.states, c.states);
    EXPECT_EQ(f.removedAfter, c.frames);
    ASSERT_FALSE(f.ys.empty());
    EXPECT_EQ(f.ys.front(), f.ys.back());  // it stopped rising at the touch
}

INSTANTIATE_TEST_SUITE_P(
    BothSprays, Ending,
    // The small one is removed in the frame of its last trigger, so its last state is never
    // shown: 0.1 s in all. The big one shows all three in its 0.21 s.
    testing::Values(EndingCase{"Bullet", {"BulletStart", "BulletAnim8", "BulletAnim9"}, 3 + 3 + 1},
                    EndingCase{"BigBullet", {"anim0", "anim8", "anim9", "anim10"}, 5 + 5 + 3 + 1}),
    [](const auto& info) { return std::string(info.param.spray); });

}  // namespace

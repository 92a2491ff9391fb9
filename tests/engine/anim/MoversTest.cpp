/*
 * Runs a slide as a routine in a fixture world and checks it from outside, frame by frame. The
 * host component awaits the slide and notes the frame count only once that await returns, so the
 * tests read a negative value as "still sliding". The objects are built from JSON in the tests
 * themselves, after the engine has run one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Movers.h"
#include "engine/core/Registry.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

/// Owns a routine that slides an object and notes the frame the slide ended in.
class SlideHost : public Component {
public:
    int64_t endedFrame = -1;
    Routine Run(ObjectRef target, Vec2 from, Vec2 to, float rate) {
        co_await Slide(target, from, to, rate);
        endedFrame = static_cast<int64_t>(Time::frameCount());
    }
};
// Registered so that Make() can ask for the component by name in JSON.
GRUMBO_COMPONENT(SlideHost);

GameObject* Make(TestEngine& e, const std::string& name, bool host) {
    nlohmann::json components = nlohmann::json::array();
    if (host) components.push_back({{"type", "SlideHost"}});
    return e->Instantiate(nlohmann::json{{"name", name}, {"components", components}});
}

TEST(Slide, MovesAlongTheSegmentEachFrameAndEndsExactlyAtTheTarget) {
    TestEngine e(kFixtures);
    e.Frames(1);
    GameObject* go = Make(e, "Mover", true);
    go->SetPosition({5, 5, 3});
    const Vec2 from{0.1f, 0.3f}, to{0.4f, -0.4f};
    SlideHost& host = *go->GetComponent<SlideHost>();
    // The rate counts whole segments a second, whatever their length: 1 / 5 = 0.2 s.
    host.StartRoutine(host.Run(go, from, to, 5));  // 0.2 s: 12 frames
    std::vector<Vec3> seen{go->position()};        // the first step runs at once
    // The limit of 30 samples ends the loop even if the slide never finishes, and the size check
    // below then fails.
    while (host.endedFrame < 0 && seen.size() < 30) {
        e.Frames(1);
        seen.push_back(go->position());
    }
    ASSERT_GE(seen.size(), 12u);
    ASSERT_LE(seen.size(), 14u);
    float last = 0;
    for (const Vec3& p : seen) {
        // The object was placed at z 3, so a 0 in the first sample shows that the slide sets z
        // too.
        EXPECT_EQ(p.z, 0);
        // Progress is worked back from x, and y must agree with it: x = 0.25 gives t = 0.5, so y
        // must be 0.3 - 0.7 * 0.5 = -0.05.
        const float t = (p.x - from.x) / (to.x - from.x);
        EXPECT_NEAR(p.y, from.y + (to.y - from.y) * t, 1e-5f);
        EXPECT_GT(t, last - 1e-6f);
        last = t;
    }
    EXPECT_EQ(seen.back(), Vec3(to.x, to.y, 0));
    go->SetPosition({2, 2, 0});  // nothing moves it any more
    e.Frames(3);
    EXPECT_EQ(go->position(), Vec3(2, 2, 0));
}

TEST(Slide, EndsAsTheSlidObjectGoesAndTheOwnerCarriesOn) {
    TestEngine e(kFixtures);
    e.Frames(1);
    SlideHost& host = *Make(e, "Host", true)->GetComponent<SlideHost>();
    GameObject* moved = Make(e, "Moved", false);
    host.StartRoutine(host.Run(moved, {0, 0}, {0, -1}, 0.5f));  // 2 s
    e.Frames(10);
    // Ten frames are about 0.17 s of the 2 s, so an end noted later can only come from the
    // object's removal.
    EXPECT_LT(host.endedFrame, 0);
    Destroy(*moved);
    e.Frames(3);
    EXPECT_GE(host.endedFrame, 0);
}

}  // namespace

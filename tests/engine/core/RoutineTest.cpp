#include <gtest/gtest.h>

#include "TestComponents.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

/// Runs scripted routines and records the frame of each step.
class Stepper : public Component {
public:
    std::vector<uint64_t> frames;
    Routine WaitSeconds(float s, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait{s};
            frames.push_back(Time::frameCount());
        }
    }
    Routine WaitFrames(int times) {
        for (int i = 0; i < times; ++i) {
            co_await NextFrame{};
            frames.push_back(Time::frameCount());
        }
    }
    Routine Child(float s) {
        co_await Wait{s};
        frames.push_back(Time::frameCount());
    }
    Routine Parent() {
        co_await Child(0.1f);
        frames.push_back(Time::frameCount());  // same frame as the child's end
        co_await Child(0.1f);
    }
    Routine StopsItself() {
        frames.push_back(Time::frameCount());
        StopAllRoutines();
        frames.push_back(Time::frameCount());  // the step runs to its end
        co_await NextFrame{};
        frames.push_back(999);  // never reached
    }
};
GRUMBO_COMPONENT(Stepper);

Stepper& MakeStepper(TestEngine& e) {
    GameObject* go =
        e->Instantiate(nlohmann::json{{"name", "S"}, {"components", {{{"type", "Stepper"}}}}});
    return *go->GetComponent<Stepper>();
}

struct WaitCase {
    float seconds;
    uint64_t framesLater;  // frames after the one the wait began in
};

class WaitFrame : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitFrame, ResumesOnTheFirstFrameWhoseGameTimeReachesTheEnd) {
    TestEngine e(kFixtures);
    e.Frames(1);  // frame 0 has run; the routine starts between frames 0 and 1
    Stepper& s = MakeStepper(e);
    s.StartRoutine(s.WaitSeconds(GetParam().seconds, 1));
    e.Frames(120);
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0], GetParam().framesLater);
}

INSTANTIATE_TEST_SUITE_P(Table, WaitFrame,
                         ::testing::Values(WaitCase{0.f, 1}, WaitCase{1.f / 60, 1},
                                           WaitCase{0.0167f, 2}, WaitCase{0.1f, 6},
                                           WaitCase{0.2f, 12}, WaitCase{0.35f, 21},
                                           WaitCase{1.f, 60}));

TEST(Routines, ManyWaitsDoNotDrift) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& s = MakeStepper(e);
    s.StartRoutine(s.WaitSeconds(0.2f, 100));
    e.Frames(1300);
    ASSERT_EQ(s.frames.size(), 100u);
    for (size_t i = 0; i < s.frames.size(); ++i) EXPECT_EQ(s.frames[i], 12 * (i + 1)) << i;
}

TEST(Routines, TimeScaleZeroFreezesWaitsButNotFrameWaits) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& seconds = MakeStepper(e);
    Stepper& frames = MakeStepper(e);
    seconds.StartRoutine(seconds.WaitSeconds(0.1f, 1));
    frames.StartRoutine(frames.WaitFrames(3));
    Time::SetTimeScale(0);
    e.Frames(30);
    EXPECT_TRUE(seconds.frames.empty());
    EXPECT_EQ(frames.frames, (std::vector<uint64_t>{1, 2, 3}));
    Time::SetTimeScale(1);
    e.Frames(6);
    EXPECT_EQ(seconds.frames, (std::vector<uint64_t>{36}));
}

TEST(Routines, ChildRoutineResumesItsParentInTheFrameItEnds) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& s = MakeStepper(e);
    s.StartRoutine(s.Parent());
    e.Frames(20);
    EXPECT_EQ(s.frames, (std::vector<uint64_t>{6, 6, 12}));
    EXPECT_EQ(e->routines.Count(), 0u);
}

TEST(Routines, StopOneStopAllAndStopFromInside) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& a = MakeStepper(e);
    RoutineId first = a.StartRoutine(a.WaitFrames(100));
    a.StartRoutine(a.WaitFrames(100));
    e.Frames(2);
    a.StopRoutine(first);
    e.Frames(2);
    EXPECT_EQ(a.frames.size(), 2u * 2 + 2);  // both ran two frames, one more ran two
    a.StopAllRoutines();
    e.Frames(2);
    EXPECT_EQ(a.frames.size(), 6u);

    Stepper& b = MakeStepper(e);
    b.StartRoutine(b.StopsItself());
    e.Frames(2);
    ASSERT_EQ(b.frames.size(), 2u);
    EXPECT_EQ(b.frames[0], b.frames[1]);
    EXPECT_EQ(e->routines.Count(), 0u);
}

TEST(Routines, EndWithTheirObjectAndWhenItIsHidden) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& a = MakeStepper(e);
    Stepper& b = MakeStepper(e);
    a.StartRoutine(a.WaitFrames(100));
    b.StartRoutine(b.WaitFrames(100));
    e->Destroy(a.gameObject());
    b.gameObject().SetActive(false);
    e.Frames(3);
    EXPECT_EQ(e->routines.Count(), 0u);
    EXPECT_TRUE(b.frames.empty());
}

}  // namespace

/*
 * Checks on which frame a component's routine goes on after a wait, and what ends it early.
 * Stepper holds small coroutines that push the current frame number or a name into its lists; a
 * test makes Steppers through MakeStepper, starts routines, runs the engine with Frames(n) and
 * compares the lists with worked-out values. Frame 0 is run before the routines start, so the
 * first frame a routine can wait for is frame 1, and a wait of k frames ends in frame k. The
 * engine's count of routines then shows whether one was left behind.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

/// Runs scripted routines and records the frame of each step.
class Stepper : public Component {
public:
    std::vector<uint64_t> frames;
    // The loop asks for a new wait in the very frame the last one ended, so a wait that ran a
    // frame long would shift those after it.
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
    // The coroutine keeps references, not values, so the caller's flag and counter must outlive
    // the routine. The condition counts its own calls, which lets a test tell how often it is
    // asked and when that stops.
    Routine WaitFor(const bool& flag, int& checks) {
        co_await WaitUntil{[&flag, &checks] {
            ++checks;
            return flag;
        }};
        frames.push_back(Time::frameCount());
    }
    Routine SetAfterFrames(bool& flag, int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame{};
        flag = true;
    }
    /// Logs its name each frame, for a number of rounds, each round a fresh routine.
    Routine Rounds(std::string name, int left) {
        co_await NextFrame{};
        steps.push_back(name);
        // This routine ends right after starting the next round. With left = 3 the rounds run with
        // 3, 2 and 1 left, so ids gains two entries.
        if (left > 1) ids.push_back(StartAfresh(&Stepper::Rounds, name, left - 1));
    }
    // The name is taken by value so that it lives in the coroutine's frame; a reference to a
    // temporary made for the call would dangle after the first co_await.
    Routine Steps(std::string name, int times) {
        for (int i = 0; i < times; ++i) {
            co_await NextFrame{};
            steps.push_back(name);
        }
    }
    std::vector<std::string> steps;
    std::vector<RoutineId> ids;
    Routine StopsItself() {
        frames.push_back(Time::frameCount());
        StopAllRoutines();
        frames.push_back(Time::frameCount());  // the step runs to its end
        co_await NextFrame{};
        frames.push_back(999);  // never reached
    }
};
GRUMBO_COMPONENT(Stepper);

// The component belongs to the engine's object, so the reference is good only while that object
// lives. Each call makes a new object, which gives two Steppers in one test separate lists.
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

// At 60 frames a second a wait ends on the first frame at or past seconds * 60: 0.0167 * 60 is
// 1.002 and needs a second frame, while 0.35 gives 21. A wait of 0 still takes one frame. As a
// float, 0.1f is slightly more than 0.1, yet it must end on frame 6, not 7.
INSTANTIATE_TEST_SUITE_P(Table, WaitFrame,
                         ::testing::Values(WaitCase{0.f, 1}, WaitCase{1.f / 60, 1},
                                           WaitCase{0.0167f, 2}, WaitCase{0.1f, 6},
                                           WaitCase{0.2f, 12}, WaitCase{0.35f, 21},
                                           WaitCase{1.f, 60}),
                         [](const auto& info) {
                             return testing_support::CaseName(
                                 ::testing::PrintToString(info.param.seconds) + " s");
                         });

TEST(Routines, ManyWaitsDoNotDrift) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& s = MakeStepper(e);
    s.StartRoutine(s.WaitSeconds(0.2f, 100));
    // 100 waits of 12 frames take 1200. The spare 100 frames let even waits of 13 frames finish,
    // so drift shows as wrong numbers and not as a short list.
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
    // The scale changes after both routines have begun, so a wait already under way must freeze
    // too.
    Time::SetTimeScale(0);
    e.Frames(30);
    EXPECT_TRUE(seconds.frames.empty());
    EXPECT_EQ(frames.frames, (std::vector<uint64_t>{1, 2, 3}));
    Time::SetTimeScale(1);
    e.Frames(6);
    // Frames 1 to 30 added no game time, so the 6 frames of the wait are 31 to 36.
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
    // StartRoutine runs the body up to its first co_await, so both numbers are pushed before a
    // frame passes. The two frames that follow show that the routine does not come back.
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
    // Both routines are ended before their first resume. Only b's list is read afterwards, since a
    // must not be touched once its object is destroyed.
    e->Destroy(a.gameObject());
    b.gameObject().SetActive(false);
    e.Frames(3);
    EXPECT_EQ(e->routines.Count(), 0u);
    EXPECT_TRUE(b.frames.empty());
}

TEST(Routines, WaitUntilGoesOnAtOnceOrResumesInTheRoutinePhaseOfTheFirstFrameItHolds) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& s = MakeStepper(e);
    bool yes = true;
    int checks = 0;
    s.StartRoutine(s.WaitFor(yes, checks));
    EXPECT_EQ(s.frames, (std::vector<uint64_t>{Time::frameCount()}));  // no wait at all

    // A waiter resumed after the routine that sets its flag sees it in the same phase;
    // one resumed before it sees it a frame later. Time scale 0 changes nothing.
    Time::SetTimeScale(0);
    Stepper& before = MakeStepper(e);
    Stepper& after = MakeStepper(e);
    bool flag = false;
    // The order of starting is the order of resuming: before, s, after. The flag turns true in
    // frame 3 during the turn of s, so after sees it in frame 3, while before has had its check
    // and sees it in frame 4.
    before.StartRoutine(before.WaitFor(flag, checks));
    s.StartRoutine(s.SetAfterFrames(flag, 3));
    after.StartRoutine(after.WaitFor(flag, checks));
    e.Frames(10);
    EXPECT_EQ(after.frames, (std::vector<uint64_t>{3}));
    EXPECT_EQ(before.frames, (std::vector<uint64_t>{4}));
    EXPECT_EQ(e->routines.Count(), 0u);
}

TEST(Routines, WaitUntilStopsWithItsRoutineAndItsObject) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& stopped = MakeStepper(e);
    Stepper& removed = MakeStepper(e);
    bool flag = false;
    int checks = 0;
    RoutineId id = stopped.StartRoutine(stopped.WaitFor(flag, checks));
    removed.StartRoutine(removed.WaitFor(flag, checks));
    e.Frames(2);
    EXPECT_EQ(checks, 2 + 2 * 2);  // once at the start, then in each routine phase
    stopped.StopRoutine(id);
    e->Destroy(removed.gameObject());
    // With the flag true, a check left running would raise the count, and a waiter left alive
    // would push a frame.
    flag = true;
    const int before = checks;
    e.Frames(3);
    EXPECT_EQ(checks, before);  // nothing checks for a stopped routine or a removed object
    EXPECT_TRUE(stopped.frames.empty());
    EXPECT_EQ(e->routines.Count(), 0u);
}

TEST(Routines, StartAfreshGivesEachRoundANewIdAtTheEndOfTheResumeOrder) {
    TestEngine e(kFixtures);
    e.Frames(1);
    Stepper& s = MakeStepper(e);
    RoutineId first = s.StartRoutine(s.Rounds("R", 3));
    s.StartRoutine(s.Steps("S", 3));
    e.Frames(4);
    // Frame 1 resumes R then S, and R's new round joins behind S. Frames 2 and 3 therefore run S
    // before R, which gives R S, S R, S R.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"R", "S", "S", "R", "S", "R"}));
    ASSERT_EQ(s.ids.size(), 2u);
    EXPECT_GT(s.ids[0], first);
    EXPECT_GT(s.ids[1], s.ids[0]);
    EXPECT_EQ(e->routines.Count(), 0u);
}

}  // namespace

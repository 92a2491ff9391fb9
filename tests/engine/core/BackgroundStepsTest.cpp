#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/BackgroundSteps.h"

namespace {

// Waits up to 10 s for `done`, then says whether it came.
template <class Done>
bool Eventually(Done done) {
    for (int i = 0; i < 1000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// Work that comes in pieces: the steps run while there is work, stop when the step says
// there is none, and run again after each Wake(), however close to the last step it
// comes; the steps end with the object, waiting or not.
TEST(BackgroundSteps, StepsWhileThereIsWorkAndAgainAfterEachWake) {
    std::atomic<int> work = 3, steps = 0;
    {
        engine::BackgroundSteps maker([&] {
            ++steps;
            if (work == 0) return false;
            --work;
            return true;
        });
        ASSERT_TRUE(Eventually([&] { return work == 0 && steps == 4; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(steps, 4);  // no step while there is nothing to do
        for (int round = 0; round < 200; ++round) {
            const int before = steps;
            work = 1;
            maker.Wake();
            ASSERT_TRUE(Eventually([&] { return work == 0 && steps >= before + 2; }))
                << "round " << round;
        }
    }
    const int atEnd = steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(steps, atEnd);
}

}  // namespace

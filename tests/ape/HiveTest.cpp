/*
 * Checks three hives frame by frame: two that wobble sideways by 0.1, one of which is also made to
 * fall, and a third that slides down once. Beside computes the expected wobble from the frame
 * number alone, and ExpectWobble steps the scene and compares the hive with it after each frame.
 * The hives are reached through static instance pointers, so a scene must exist before they are
 * used.
 */
#include <gtest/gtest.h>

#include "ApeScene.h"
#include "ape/Hive3Controller.h"
#include "ape/HiveSwing1.h"
#include "ape/HiveSwing2.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using ape_test::ApeScene;

// Whether a wobble whose first wait ends `firstWait` frames after `rel` 0 has the hive
// beside its rest position at frame `rel`: four quick moves, a pause, four quick moves.
bool Beside(int rel, int firstWait) {
    // The flag flips at each step reached. With firstWait 24 the flips come at 24, 27, 30 and 33,
    // then at 63, 66, 69 and 72; their even number leaves the hive at rest.
    bool beside = false;
    int f = firstWait;
    for (int wait : {3, 3, 3, 30, 3, 3, 3, 3}) {
        if (rel >= f) beside = !beside;
        f += wait;
    }
    return beside;
}

template <class Hive>
void ExpectWobble(ApeScene& s, int from, int firstWait, float offset) {
    engine::GameObject& hive = Hive::instance->gameObject();
    // The hive must be at rest on entry, since this position is the reference. The last flip comes
    // 48 frames after the first, so the loop also covers about 32 frames in which nothing may
    // move.
    const engine::Vec3 rest = hive.position();
    while (s.frame() < from + firstWait + 80) {
        s.Frames(1);
        SCOPED_TRACE(s.frame());
        const bool beside = Beside(s.frame() - from, firstWait);
        EXPECT_FLOAT_EQ(hive.position().x, beside ? rest.x + offset : rest.x);
        EXPECT_FLOAT_EQ(hive.position().y, rest.y);
    }
}

TEST(Hives, WobbleAtTheStartOfTheLevel) {
    {
        ApeScene s(1);
        ExpectWobble<HiveSwing1>(s, 0, 24, 0.1f);  // 0.4 s, then 1.25 s in all
    }
    {
        ApeScene s(1);
        ExpectWobble<HiveSwing2>(s, 0, 120, -0.1f);  // 2 s, then 2.85 s in all
    }
}

TEST(Hives, SwingReplayTakesTheCurrentPositionAsRest) {
    ApeScene s(1);
    s.Frames(200);
    engine::GameObject& hive = HiveSwing1::instance->gameObject();
    hive.SetPosition({-1.0f, 3.0f});
    HiveSwing1::instance->SwingReplay();
    const int from = s.frame() + 1;
    EXPECT_FLOAT_EQ(HiveSwing1::instance->firstPos.x, -1.0f);
    EXPECT_FLOAT_EQ(HiveSwing1::instance->secondPos.x, -0.9f);
    ExpectWobble<HiveSwing1>(s, from, 23, 0.1f);
}

TEST(Hives, FallHalfASecondAfterTheFirstCallWhateverTheRepeats) {
    ApeScene s(1);
    s.Frames(200);
    auto* body = HiveSwing2::instance->GetComponent<engine::Rigidbody2D>();
    const float y = HiveSwing2::instance->gameObject().position().y;
    const engine::Vec3 other = HiveSwing1::instance->gameObject().position();
    HiveSwing2::instance->FallDown();
    // The body turns dynamic in the 30th frame after the first call; the repeats neither restart
    // nor shorten the wait.
    for (int i = 0; i < 29; ++i) {
        s.Frames(1);
        HiveSwing2::instance->FallDown();
        EXPECT_EQ(body->bodyType(), engine::BodyType::Kinematic);
    }
    s.Frames(1);
    EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
    s.Frames(60);
    EXPECT_EQ(body->bodyType(), engine::BodyType::Dynamic);
    EXPECT_LT(HiveSwing2::instance->gameObject().position().y, y - 1);
    EXPECT_EQ(HiveSwing1::instance->gameObject().position(), other);  // the other stays
}

TEST(Hives, TheThirdHiveDropsOnceByFourTenthsIn015Seconds) {
    ApeScene s(2, 1, /*withHive3=*/true);
    s.Frames(10);
    Hive3Controller& hive = *Hive3Controller::instance;
    const engine::Vec3 start = hive.gameObject().position();
    // The first move happens within the call itself, so eight more frames make nine moves, 0.15 s
    // at 60 a second. Calls during or after the drop add nothing.
    hive.HiveDown();
    EXPECT_TRUE(hive.inDownProcess);
    float y = hive.gameObject().position().y;
    EXPECT_LT(y, start.y);
    for (int i = 0; i < 8; ++i) {
        s.Frames(1);
        EXPECT_LT(hive.gameObject().position().y, y);
        y = hive.gameObject().position().y;
        hive.HiveDown();
    }
    EXPECT_FLOAT_EQ(y, start.y - 0.4f);
    s.Frames(60);
    hive.HiveDown();
    s.Frames(60);
    EXPECT_FLOAT_EQ(hive.gameObject().position().y, start.y - 0.4f);
    EXPECT_FLOAT_EQ(hive.gameObject().position().x, start.x);
}

}  // namespace

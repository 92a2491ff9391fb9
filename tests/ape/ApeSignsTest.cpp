#include <gtest/gtest.h>

#include "ApeScene.h"
#include "engine/gfx/SpriteRenderer.h"
#include "ui/ApeSigns.h"

namespace {

using ape_test::ApeScene;

float Flash(ApeScene& s) {
    return s.apeObject().GetComponent<engine::SpriteRenderer>()->flash;
}

float WarningAlpha(ApeScene& s) {
    return s.apeObject().FindChild("ApeWarning")->GetComponent<engine::SpriteRenderer>()->color.a;
}

TEST(ApeSigns, FlashForEveryAcceptedHitAndNoneForARefusedOne) {
    ApeScene s(1);
    s.SkipEntrance();
    EXPECT_EQ(Flash(s), 0);
    s.Hit();
    s.Frames(1);
    const float fresh = Flash(s);
    EXPECT_GT(fresh, 0.8f);
    s.Frames(2);
    s.Hit();  // refused: the step up of the first hit still runs
    s.Frames(1);
    EXPECT_LT(Flash(s), fresh);
    s.Frames(12);
    EXPECT_EQ(Flash(s), 0);  // 0.18 s after the accepted hit, however many were refused
    s.Frames(12);            // the step up has ended: the next hit counts again
    s.Hit();
    s.Frames(1);
    EXPECT_GT(Flash(s), 0.8f);
}

TEST(ApeSigns, WarningBlinksOnlyInTheTwoLowestPoses) {
    ApeScene s(1);
    s.SkipEntrance();
    EXPECT_EQ(WarningAlpha(s), 0);
    ASSERT_TRUE(s.RunUntil([&] { return ApeSigns::Warns(s.ape()); }, 60 * 60));
    bool shown = false, hidden = false;
    for (int i = 0; i < 30 && ApeSigns::Warns(s.ape()); ++i) {
        s.Frames(1);
        (WarningAlpha(s) > 0 ? shown : hidden) = true;
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hidden);  // it blinks
    s.Hit();              // pushed back up out of the low poses
    ASSERT_TRUE(s.RunUntil([&] { return !ApeSigns::Warns(s.ape()); }, 60));
    s.Frames(1);
    EXPECT_EQ(WarningAlpha(s), 0);
}

}  // namespace

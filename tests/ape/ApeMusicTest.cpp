/*
 * Reads the engine's trace of sounds started and stopped and checks their frames against what the
 * ape does. Plays and MusicStops pick the wanted events out of that trace; comparing a whole list
 * also shows that nothing else was played. A change to or from the warning comes one frame after
 * the ape's height changes, and the old music is stopped in the frame that starts the new one.
 */
#include <gtest/gtest.h>

#include "ApeScene.h"
#include "rules/ScoreManager.h"

namespace {

using ape_test::ApeScene;
using ape_test::kEntranceFrames;
using ape_test::kStepFrames;

struct Played {
    int frame;
    std::string name;
    friend bool operator==(const Played&, const Played&) = default;
};

std::vector<Played> Plays(ApeScene& s, int from = 0) {
    std::vector<Played> out;
    for (const auto& ev : s.e.Events("play"))
        if (ev["f"].get<int>() >= from) out.push_back({ev["f"].get<int>(), ev["name"]});
    return out;
}

// The frames in which the whole music group was stopped, in its order.
std::vector<int> MusicStops(ApeScene& s, int from = 0) {
    std::vector<int> frames;
    const auto stops = s.e.Events("stop");
    // One stop of the group is five stop events in a row within one frame, marked by its first and
    // last names. Writing i + 4 < size also skips a list shorter than five, where size - 4 could
    // wrap around.
    for (size_t i = 0; i + 4 < stops.size(); ++i)
        if (stops[i]["f"].get<int>() >= from && stops[i]["name"] == "backgroundscenes1" &&
            stops[i + 4]["name"] == "getrocket" && stops[i + 4]["f"] == stops[i]["f"])
            frames.push_back(stops[i]["f"]);
    return frames;
}

TEST(ApeMusic, EntranceKnocksTwiceThenTheLevelMusicPlays) {
    struct Case {
        int scene;
        const char* music;
    };
    for (const Case c : {Case{1, "backgroundscenes1"}, Case{2, "backgroundscenes2"}}) {
        SCOPED_TRACE(c.scene);
        ApeScene s(c.scene);
        // One frame more than kEntranceFrames, so that frame 252, which starts the music, is run
        // too. The knocks fall on the frames that first show poses 9 and 11.
        s.Frames(kEntranceFrames + 1);
        const std::vector<Played> expected = {{15, "knock"}, {123, "knock"}, {252, c.music}};
        EXPECT_EQ(Plays(s), expected);
        EXPECT_EQ(MusicStops(s), std::vector<int>{0});  // silence when the ape arrives
    }
}

TEST(ApeMusic, WarningWhileLowUntilAHitMovesTheApeUp) {
    ApeScene s(2);
    s.SkipEntrance();
    ASSERT_TRUE(s.RunUntil([&] { return s.ape().spriteCurr == 3; }, kStepFrames + 2));
    const int low = s.frame();
    s.Frames(1);
    EXPECT_EQ(Plays(s, low), (std::vector<Played>{{low + 1, "grumbopreparefall"}}));
    EXPECT_EQ(MusicStops(s, low), std::vector<int>{low + 1});

    s.Frames(30);
    s.Hit();  // from pose 3: up to 1.495
    const int hit = s.frame();
    s.Frames(30);
    EXPECT_EQ(Plays(s, hit), (std::vector<Played>{{hit + 1, "backgroundscenes2"}}));
    EXPECT_EQ(MusicStops(s, hit), std::vector<int>{hit + 1});
}

TEST(ApeMusic, AResetDuringTheWarningBringsTheLevelMusicBack) {
    ApeScene s(2);
    s.SkipEntrance();
    ASSERT_TRUE(s.RunUntil([&] { return s.ape().spriteCurr == 3; }, kStepFrames + 2));
    s.Frames(10);
    s.ape().ResetKingGrumboObj();
    const int reset = s.frame();
    // The level music returns in the very next frame, without waiting for the new entrance to end.
    s.Frames(1);
    EXPECT_EQ(Plays(s, reset), (std::vector<Played>{{reset + 1, "backgroundscenes2"}}));
}

TEST(ApeMusic, NoLevelMusicDuringTheFall) {
    ApeScene s(2);
    s.SkipEntrance();
    ASSERT_TRUE(s.RunUntil([&] { return s.ape().inFallProcess; }, 4 * kStepFrames));
    const int fall = s.frame();
    s.Frames(6 * 60);
    for (const Played& p : Plays(s, fall)) EXPECT_NE(p.name, "backgroundscenes2") << p.frame;
}

TEST(ApeMusic, WinIsPlayedOnceAfterSilencingTheMusic) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene);
        ApeScene s(scene);
        s.SkipEntrance();
        const int hits = scene == 2 ? 9 : 10;
        for (int i = 0; i < hits; ++i) {
            s.Hit();
            s.Frames(25);
        }
        ASSERT_TRUE(s.ape().runAway);
        // Frame 252 started the level music, so the search begins at 253. The hits themselves play
        // nothing, which leaves one sound.
        const auto plays = Plays(s, kEntranceFrames + 1);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].name, "win");
        EXPECT_EQ(MusicStops(s, kEntranceFrames + 1), std::vector<int>{plays[0].frame});
    }
}

TEST(ApeMusic, ThrowStartsWithTheDropSound) {
    ApeScene s(1);
    s.SkipEntrance();
    // Must come after SkipEntrance, which writes 9 to prevent throws; -1 makes every draw a throw.
    ScoreManager::throughCoconutFrequenc = -1;
    ASSERT_TRUE(s.RunUntil([&] { return s.ape().inThroughProcess; }, kStepFrames + 2));
    EXPECT_EQ(Plays(s, kEntranceFrames + 1), (std::vector<Played>{{s.frame(), "dropflower"}}));
}

}  // namespace

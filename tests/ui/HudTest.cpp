/*
 * Checks the HUD in two layers. The first tests call CanvasController's pure functions with tables
 * of values; an empty optional there means that the label is to be left alone. The others load
 * small fixture scenes and follow the path of a refresh: a request waits 12 frames, copies
 * ScoreManager's static values into the HUD object, and writes the labels from that copy. Frame
 * counts are therefore exact, and the static values a test wants in the first refresh are set
 * before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Text.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"
#include "ui/CanvasController.h"
#include "ui/TextController.h"

namespace {

using testing_support::TestEngine;
using Label = std::optional<std::string>;

// TestEngine reads its scenes from this folder, so scene numbers in the fixture tests mean these
// scenes and not the game's own.
const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/state";

// Only 100 to 9999999 gives a text, padded with zeros to seven digits. Both ends of the range and
// each change in the number of digits have a case.
TEST(HudLabels, ScoreAndBestScoreHaveSevenDigitsWithinTheirRange) {
    const std::pair<int, Label> cases[] = {
        {-500, {}},
        {0, {}},
        {99, {}},
        {100, "0000100"},
        {500, "0000500"},
        {999, "0000999"},
        {1000, "0001000"},
        {9999, "0009999"},
        {10000, "0010000"},
        {99999, "0099999"},
        {100000, "0100000"},
        {999999, "0999999"},
        {1000000, "1000000"},
        {9999999, "9999999"},
        {10000000, {}},
        {2147483647, {}},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CanvasController::ScoreLabel(value), text) << value;
}

// Zero is a special case with its own text, while 1 to 99 and negative values give none. Padding
// is to four digits, so 12345 keeps all five of its digits.
TEST(HudLabels, CountdownIsFourDigitsOrZeros) {
    const std::pair<int, Label> cases[] = {
        {0, "0000"},   {1, {}},        {99, {}},       {100, "0100"},    {900, "0900"},
        {999, "0999"}, {1000, "1000"}, {8000, "8000"}, {12345, "12345"}, {-100, {}},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CanvasController::TimeLabel(value), text) << value;
}

// The zero goes in front of whatever is below ten, negative values included, which is how -3
// becomes "0-3". Unlike the other two functions this one has a text for each value.
TEST(HudLabels, LevelAndLivesHaveALeadingZeroUpToNine) {
    const std::pair<int, std::string> cases[] = {
        {-3, "0-3"}, {0, "00"}, {3, "03"}, {9, "09"}, {10, "10"}, {12, "12"}, {100, "100"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CanvasController::TwoDigitLabel(value), text) << value;
}

// The shift is the banner's height in world units less 0.7, or less 0.6 for scene type 2. At 100
// pixels a unit, a banner of 50 gives 0.5 - 0.7 = -0.2, and one of 150 in type 2 gives 1.5 - 0.6 =
// 0.9. A banner, screen or camera size of zero, or a negative banner, gives no shift.
TEST(HudLabels, CameraShiftMakesRoomForTheBanner) {
    struct Case {
        float banner;
        int screen;
        float size;
        int sceneType;
        std::optional<float> shift;
    };
    // 1000 pixels over 2 x 5 units: 100 pixels a unit.
    const Case cases[] = {
        {0, 1000, 5, 1, {}},     {-20, 1000, 5, 1, {}},   {100, 1000, 5, 1, 0.3f},
        {100, 1000, 5, 3, 0.3f}, {100, 1000, 5, 2, 0.4f}, {50, 1000, 5, 1, -0.2f},
        {150, 1000, 5, 2, 0.9f}, {100, 0, 5, 1, {}},      {100, 1000, 0, 1, {}},
    };
    for (const Case& c : cases) {
        const auto got = CanvasController::CameraShift(c.banner, c.screen, c.size, c.sceneType);
        // Whether there is a shift is settled first, since the distance can be measured only when
        // both sides have a number.
        ASSERT_EQ(got.has_value(), c.shift.has_value()) << c.banner << " px, type " << c.sceneType;
        if (got) {
            EXPECT_NEAR(*got, *c.shift, 1e-5f) << c.banner << " px, type " << c.sceneType;
        }
    }
}

// Fixture scene 3: a HUD whose labels start as "score", "best", "time", "level" and
// "life", a camera, and the three small label components; no ScoreManager.
class HudTest : public ::testing::Test {
protected:
    TestEngine e{kFixtures};
    // Loads the scene anew on each call and runs no frame, so the first refresh is still ahead.
    // Keep the returned reference instead of calling again.
    CanvasController& Hud() {
        e->LoadSceneNow(3);
        return *CanvasController::instance;
    }
    std::string Text(const std::string& object) {
        return e->world.FindAny(object)->GetComponent<engine::Text>()->text();
    }
    // Label writes logged during one frame, in the order in which they happened.
    std::vector<nlohmann::json> Labels(uint64_t frame) {
        std::vector<nlohmann::json> out;
        for (auto& ev : e.Events("label"))
            if (ev["f"] == frame) out.push_back(ev);
        return out;
    }
    size_t Logged(const std::string& text) {
        size_t n = 0;
        for (auto& ev : e.Events("log")) n += ev["text"] == text;
        return n;
    }
};

TEST_F(HudTest, FirstFrameSetsTheCountdownAndShowsTheStateAFifthOfASecondLater) {
    ScoreManager::score = 1234;
    ScoreManager::topScore = 56789;
    ScoreManager::numLevel = 12;
    ScoreManager::lifeNum = 3;
    Hud();
    e.Frames(1);
    EXPECT_EQ(ScoreManager::timeDown, 8000);
    // Frames count from 0, so the twelve run so far end with frame 11, one short of the refresh at
    // 0.2 s.
    e.Frames(11);
    EXPECT_EQ(Text("Score"), "score");
    e.Frames(1);  // frame 12
    const auto labels = Labels(12);
    ASSERT_EQ(labels.size(), 5u);
    // Written in the order of a refresh.
    const std::pair<const char*, const char*> expected[] = {{"Score", "0001234"},
                                                            {"Top", "0056789"},
                                                            {"Level", "12"},
                                                            {"Life", "03"},
                                                            {"Time", "8000"}};
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]["name"], expected[i].first);
        EXPECT_EQ(labels[i]["text"], expected[i].second);
    }
}

TEST_F(HudTest, EachRefreshCopiesTheStateAsItIsWhenItsWaitEnds) {
    CanvasController& hud = Hud();
    e.Frames(13);
    // Two requests five frames apart each keep their own wait of 12 frames. The score is changed
    // after the first request, yet that request's refresh shows 7700, because the copy is taken at
    // the end of the wait; the second then picks up 7800.
    hud.UpdateUI();
    e.Frames(5);
    ScoreManager::score = 7700;
    hud.UpdateUI();
    e.Frames(7);  // the first request's refresh is due
    EXPECT_EQ(Text("Score"), "0007700");
    EXPECT_EQ(hud.score, 7700);
    ScoreManager::score = 7800;
    e.Frames(5);  // the second request's refresh
    EXPECT_EQ(Text("Score"), "0007800");
}

TEST_F(HudTest, LabelsShowTheSnapshotNotTheLiveState) {
    CanvasController& hud = Hud();
    e.Frames(13);
    ScoreManager::timeDown = 900;
    // Writes the label from the HUD's own copy, which holds 8000 until the next refresh brings in
    // the 900.
    hud.DisPlayTime();
    EXPECT_EQ(Text("Time"), "8000");
    hud.UpdateUI();
    e.Frames(12);
    EXPECT_EQ(Text("Time"), "0900");
}

TEST_F(HudTest, OutOfRangeValuesKeepTheLabelsText) {
    ScoreManager::score = 10000000;  // above seven digits
    ScoreManager::topScore = 0;      // fresh device
    Hud();
    e.Frames(13);
    EXPECT_EQ(Text("Score"), "score");
    EXPECT_EQ(Text("Top"), "best");
    // TimeLabel has no text for 50, so the label keeps the 8000 of the first refresh.
    ScoreManager::timeDown = 50;
    CanvasController::instance->UpdateUI();
    e.Frames(12);
    EXPECT_EQ(Text("Time"), "8000");
}

TEST_F(HudTest, ARefreshThatCannotStartIsLogged) {
    CanvasController::RequestUpdateUI();  // no HUD yet
    EXPECT_EQ(Logged("can not update"), 1u);
    CanvasController& hud = Hud();
    e.Frames(13);
    hud.gameObject().SetActive(false);
    ScoreManager::score = 2000;
    hud.UpdateUI();
    CanvasController::RequestUpdateUI();
    // One entry comes from the request without a HUD, and one from each of the two calls on the
    // inactive object.
    EXPECT_EQ(Logged("can not update"), 3u);
    hud.gameObject().SetActive(true);
    // 13 frames outlast the wait of a refresh, so a request that had merely been held back would
    // show 2000 by now.
    e.Frames(13);
    EXPECT_EQ(Text("Score"), "0000500") << "no refresh ran for the failed requests";
}

TEST_F(HudTest, WithoutABannerTheCameraStaysWhereTheSceneHasIt) {
    Hud();
    e.Frames(30);
    EXPECT_EQ(engine::Camera::main()->gameObject().position().y, 0.5f);
}

TEST_F(HudTest, BlackPanelIsRaisedOnRequest) {
    CanvasController& hud = Hud();
    EXPECT_FALSE(hud.blackPanel->activeSelf());
    hud.ShowBlackPanel();
    EXPECT_TRUE(hud.blackPanel->activeSelf());
}

TEST_F(HudTest, SmallLabelsShowTheStateOnceInPlainDecimal) {
    ScoreManager::score = 600;
    ScoreManager::numLevel = 4;
    ScoreManager::lifeNum = 2;
    Hud();
    e.Frames(1);
    EXPECT_EQ(Text("LevelNumber"), "4");
    EXPECT_EQ(Text("LifeNumber"), "2");
    EXPECT_EQ(Text("ScoreNumber"), "600");
    // A change after the first frame must not reach these labels: they do not take part in the
    // HUD's refreshes.
    ScoreManager::score = 900;
    e.Frames(2);
    EXPECT_EQ(Text("ScoreNumber"), "600");
}

TEST(MainTopScoreTest, MenuShowsTheStoredBestScore) {
    for (std::optional<int> stored : {std::optional<int>{}, std::optional<int>{4200}}) {
        TestEngine menu{kFixtures};
        // Stored before the load, so that the value is there when the scene's first frame runs.
        if (stored) menu->prefs.SetInt("TopScore", *stored);
        menu->LoadSceneNow(0);
        menu.Frames(1);
        EXPECT_EQ(menu->world.Find("TopScore")->GetComponent<engine::Text>()->text(),
                  stored ? "0004200" : "0000000");
    }
}

TEST_F(HudTest, EveryHudCreationLoadsTheSaveFileEvenACopy) {
    Hud();
    const std::filesystem::path file = e.dataDir() / "data.dat";
    e->FlushStores();  // the store writer's thread writes the file
    EXPECT_TRUE(std::filesystem::exists(file));
    // With the file gone, its return can only come from the creation of the copy below.
    std::filesystem::remove(file);
    CanvasController* first = CanvasController::instance.get();
    engine::GameObject* copy = e->Instantiate(
        nlohmann::json{{"name", "Copy"}, {"components", {{{"type", "CanvasController"}}}}});
    // The copy is already marked for removal when Instantiate returns, but its creation has still
    // gone through the save file.
    EXPECT_TRUE(copy->pendingDestroy());
    e->FlushStores();
    EXPECT_TRUE(std::filesystem::exists(file));
    e.Frames(1);
    EXPECT_EQ(CanvasController::instance.get(), first);
}

// The contrast to CanvasController, whose copy is marked for removal during its creation: here
// both objects live until frames run.
TEST_F(HudTest, TextControllerKeepsOneCopyFromItsFirstFrame) {
    Hud();
    engine::GameObject* copy = e->Instantiate(
        nlohmann::json{{"name", "Texts2"}, {"components", {{{"type", "TextController"}}}}});
    EXPECT_FALSE(copy->pendingDestroy()) << "the rule applies on the first frame, not at creation";
    e.Frames(2);
    EXPECT_EQ(e->world.Find("Texts2"), nullptr);
    EXPECT_EQ(&TextController::instance->gameObject(), e->world.Find("Texts"));
}

}  // namespace

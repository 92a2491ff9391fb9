#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Clock.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Text.h"
#include "engine/shell/HouseAdPictures.h"
#include "rules/ScoreManager.h"
#include "services/AdsManager.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace {

using engine::ads::AdMode;
using engine::ads::AdsSystem;
using testing_support::TestEngine;

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/garden/ads";

// Scene 1 of the fixture holds the ScoreManager, the gate and a HUD with its black panel;
// scenes 0 and 2 to 4 a HUD only (scene 2 also a second gate), so every scene change shows.
class AdsTest : public ::testing::Test {
protected:
    TestEngine e{kFixture};

    void Begin(AdMode mode, bool closesItself = true) {
        AdsSystem::Of(*e).UseClient(std::make_unique<engine::ads::HouseAdClient>(
            mode, closesItself,
            std::vector<engine::ads::HouseGame>{{"First Other", "https://store.example/first"},
                                                {"Second Other", "https://store.example/second"},
                                                {"Third Other", "https://store.example/third"}},
            std::make_unique<engine::ads::HouseAdPictures>()));
        e->LoadSceneNow(1);
        e.Frames(1);
        ScoreManager::numLevel = 2;  // the next level's scene is scene 2
    }
    AdsManager& Gate() { return *AdsManager::instance; }
    uint64_t Frame() { return e->clock.frame(); }

    // Runs frames until game time reaches `seconds`.
    void RunUntil(double seconds) {
        while (e->clock.time() + 1e-9 < seconds) e.Frames(1);
    }
    // The "ad" events so far as (frame, what).
    std::vector<std::pair<uint64_t, std::string>> Ads() {
        std::vector<std::pair<uint64_t, std::string>> out;
        for (auto& ev : e.Events("ad"))
            out.emplace_back(ev["f"].get<uint64_t>(), ev["what"].get<std::string>());
        return out;
    }
    std::vector<uint64_t> FramesOf(const std::string& what) {
        std::vector<uint64_t> out;
        for (auto& [f, w] : Ads())
            if (w == what) out.push_back(f);
        return out;
    }
    // Frames of the scene loads since the first, with the scene numbers.
    std::vector<std::pair<uint64_t, int>> Loads() {
        std::vector<std::pair<uint64_t, int>> out;
        for (auto& ev : e.Events("scene"))
            out.emplace_back(ev["f"].get<uint64_t>(), ev["n"].get<int>());
        out.erase(out.begin());
        return out;
    }
    bool BlackPanelUp() {
        engine::GameObject* panel = e->world.FindAny("BlackPanel");
        return panel && panel->activeSelf();
    }
    // Shows an interstitial with `action` and runs on until it has closed; returns the
    // frame of the close.
    uint64_t ShowAndClose(int action) {
        const size_t closedBefore = FramesOf("interstitial-closed").size();
        Gate().ShowInterstitial(action);
        for (int i = 0; i < 600 && FramesOf("interstitial-closed").size() == closedBefore; ++i)
            e.Frames(1);
        return FramesOf("interstitial-closed").back();
    }
};

TEST_F(AdsTest, FillLoadsEveryRequestASecondAfterIt) {
    Begin(AdMode::Fill);
    e.Frames(59);  // frames 1 to 59
    EXPECT_EQ(Gate().GetBannerHeight(), 0.f);
    EXPECT_EQ(AdsManager::CurrentBannerHeight(), 0.f);
    EXPECT_EQ(engine::Find("AdBanner"), nullptr);
    e.Frames(1);
    using Ev = std::pair<uint64_t, std::string>;
    EXPECT_EQ(Ads(), (std::vector<Ev>{{0, "banner-request"},
                                      {0, "interstitial-request"},
                                      {60, "banner-loaded"},
                                      {60, "interstitial-loaded"}}));
    EXPECT_TRUE(Gate().bannerLoaded);
    EXPECT_TRUE(Gate().interstitialLoaded);
    EXPECT_EQ(Gate().GetBannerHeight(), 0.1f * static_cast<float>(engine::Screen::height()));
    EXPECT_GT(AdsManager::CurrentBannerHeight(), 0.f);
    EXPECT_NE(engine::Find("AdBanner"), nullptr);
}

// The menu keeps no room for the banner: it is hidden there, and the same picture shows
// again in the next level, neither removed nor built anew (no object ids move).
TEST_F(AdsTest, TheBannerHidesOnTheMenuAndComesBackInALevel) {
    Begin(AdMode::Fill);
    e.Frames(60);
    const engine::GameObject* banner = engine::Find("AdBanner");
    ASSERT_NE(banner, nullptr);
    const uint64_t id = banner->id();
    Gate().ShowInterstitial(AdsManager::kMainMenu);  // within the first minute: at once
    e.Frames(1);
    ASSERT_EQ(e->activeScene(), AdsManager::kMenuScene);
    e.Frames(1);  // the menu's first frame, the first one drawn
    EXPECT_EQ(engine::Find("AdBanner"), nullptr) << "no banner over the menu";
    e->LoadSceneNow(2);
    e.Frames(1);
    banner = engine::Find("AdBanner");
    ASSERT_NE(banner, nullptr) << "the banner is back in the level";
    EXPECT_EQ(banner->id(), id);
    for (auto& ev : e.Events("destroy")) EXPECT_NE(ev["name"], "AdBanner");
    EXPECT_EQ(FramesOf("banner-request"), std::vector<uint64_t>{0});
}

// Without a successful load each kind is retried once, at its frame count, and never again.
struct RetryCase {
    AdMode mode;
    std::vector<std::pair<uint64_t, std::string>> events;
};

class AdsRetryTest : public AdsTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AdsRetryTest, EachKindIsRetriedOnceAndNotAgain) {
    Begin(GetParam().mode);
    e.Frames(3 * 2250);  // past two more banner and interstitial counts
    EXPECT_EQ(Ads(), GetParam().events);
    EXPECT_FALSE(Gate().bannerLoaded);
    EXPECT_TRUE(Gate().isBannerReloaded);
    EXPECT_TRUE(Gate().isInterstitialReloaded);
    EXPECT_TRUE(Gate().isRewardBasedVideoReloaded);
    EXPECT_EQ(AdsManager::CurrentBannerHeight(), 0.f);
    EXPECT_EQ(engine::Find("AdBanner"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsRetryTest,
                         ::testing::Values(RetryCase{AdMode::None,
                                                     {{0, "banner-request"},
                                                      {0, "interstitial-request"},
                                                      {1499, "banner-request"},
                                                      {2249, "interstitial-request"}}},
                                           RetryCase{AdMode::Fail,
                                                     {{0, "banner-request"},
                                                      {0, "interstitial-request"},
                                                      {60, "banner-failed"},
                                                      {60, "interstitial-failed"},
                                                      {1499, "banner-request"},
                                                      {1559, "banner-failed"},
                                                      {2249, "interstitial-request"},
                                                      {2309, "interstitial-failed"}}}),
                         [](const auto& info) {
                             return info.param.mode == AdMode::None ? "NoFill" : "Fail";
                         });

// No interstitial to show, or one asked for within the first minute: the action happens at
// once, so the scene loads at the end of the next frame.
struct AtOnceCase {
    AdMode mode;
    double at;  // game time of the request
    int action;
    int scene;  // the scene loaded, -1 for none
};

class AdsAtOnceTest : public AdsTest, public ::testing::WithParamInterface<AtOnceCase> {};

TEST_P(AdsAtOnceTest, TheActionIsPerformedAtOnce) {
    const AtOnceCase& c = GetParam();
    Begin(c.mode);
    RunUntil(c.at);
    Gate().ShowInterstitial(c.action);
    EXPECT_EQ(Gate().actionAfterCloseInterstitialAds, c.action);
    const uint64_t asked = Frame();
    e.Frames(130);
    EXPECT_TRUE(FramesOf("interstitial-shown").empty());
    EXPECT_FALSE(BlackPanelUp());
    using Load = std::pair<uint64_t, int>;
    const std::vector<Load> expected =
        c.scene < 0 ? std::vector<Load>{} : std::vector<Load>{{asked + 1, c.scene}};
    EXPECT_EQ(Loads(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsAtOnceTest,
                         ::testing::Values(AtOnceCase{AdMode::Fill, 30, 0, 2},
                                           AtOnceCase{AdMode::Fill, 59.9, 1, 0},
                                           AtOnceCase{AdMode::None, 61, 0, 2},
                                           AtOnceCase{AdMode::Fail, 61, 1, 0},
                                           AtOnceCase{AdMode::Fail, 61, -1, -1}),
                         [](const auto& info) {
                             const AtOnceCase& c = info.param;
                             const char* mode = c.mode == AdMode::Fill   ? "fill"
                                                : c.mode == AdMode::None ? "no fill"
                                                                         : "fail";
                             return testing_support::CaseName(
                                 std::string(mode) + " at " + ::testing::PrintToString(c.at) +
                                 " action " + std::to_string(c.action));
                         });

TEST_F(AdsTest, AnInterstitialHoldsTheSceneChangeUntilTheFrameAfterItCloses) {
    Begin(AdMode::Fill);
    RunUntil(61);
    AdsManager* gate = &Gate();
    Gate().ShowInterstitial(0);
    const uint64_t shown = Frame();
    EXPECT_EQ(FramesOf("interstitial-shown"), std::vector<uint64_t>{shown});
    EXPECT_TRUE(BlackPanelUp());
    e.Frames(1);
    EXPECT_EQ(engine::Find("AdBanner"), nullptr) << "the banner hides while the page is open";
    ASSERT_NE(engine::Find("AdInterstitial"), nullptr);
    EXPECT_EQ(engine::Find("AdGame2Title")->GetComponent<engine::Text>()->text(), "Second Other");
    // A tap on a game's card opens its store page (logged in a headless run).
    engine::PressObject(*engine::Find("AdGame2"), true);
    engine::PressObject(*engine::Find("AdGame2"), false);
    bool opened = false;
    for (auto& ev : e.Events("log"))
        opened = opened || ev["text"] == "open https://store.example/second";
    EXPECT_TRUE(opened);

    e.Frames(118);
    EXPECT_TRUE(FramesOf("interstitial-closed").empty());
    EXPECT_TRUE(Loads().empty());
    e.Frames(1);  // headless: it closes itself 2 s after it was shown
    const uint64_t closed = shown + 120;
    EXPECT_EQ(FramesOf("interstitial-closed"), std::vector<uint64_t>{closed});
    EXPECT_EQ(FramesOf("interstitial-request").back(), closed) << "a fresh one is loading";
    EXPECT_TRUE(Loads().empty());
    e.Frames(1);
    using Load = std::pair<uint64_t, int>;
    EXPECT_EQ(Loads(), (std::vector<Load>{{closed + 1, 2}}));
    EXPECT_NE(engine::Find("AdBanner"), nullptr) << "the banner is back";
    EXPECT_EQ(engine::Find("AdInterstitial"), nullptr);
    EXPECT_FALSE(Gate().interstitialAdsClose);
    // The gate went along; the second copy in scene 2 removed itself.
    EXPECT_EQ(&Gate(), gate);
    EXPECT_EQ(engine::Find("AdsManagerCopy"), nullptr);
    e.Frames(60);
    EXPECT_EQ(FramesOf("interstitial-loaded").back(), closed + 60);

    // 40 s after the last one: none, and the next level's scene loads at once.
    RunUntil(e->clock.time() + 40 - 2);
    ScoreManager::numLevel = 3;
    Gate().ShowInterstitial(0);
    e.Frames(1);
    EXPECT_EQ(FramesOf("interstitial-shown").size(), 1u);
    EXPECT_EQ(Loads().back(), (Load{Frame(), 4}));

    // A minute after the last one: shown again; this time to the main menu.
    RunUntil(61 + 60);
    const uint64_t closedAgain = ShowAndClose(1);
    EXPECT_EQ(FramesOf("interstitial-shown").size(), 2u);
    e.Frames(1);
    EXPECT_EQ(Loads().back(), (Load{closedAgain + 1, 0}));
}

TEST_F(AdsTest, PausedTimeDoesNotCountTowardsTheMinute) {
    Begin(AdMode::Fill);
    RunUntil(20);
    engine::Time::SetTimeScale(0);
    e.Frames(30 * 60);
    engine::Time::SetTimeScale(1);
    RunUntil(50);  // 80 s since the start, 50 s of game time
    Gate().ShowInterstitial(0);
    e.Frames(1);
    EXPECT_TRUE(FramesOf("interstitial-shown").empty());
    EXPECT_EQ(Loads().size(), 1u);

    RunUntil(61);
    Gate().ShowInterstitial(0);
    EXPECT_EQ(FramesOf("interstitial-shown").size(), 1u);
}

TEST_F(AdsTest, ActionMinusOneChangesNoSceneAfterTheClose) {
    Begin(AdMode::Fill);
    RunUntil(61);
    ShowAndClose(-1);
    e.Frames(10);
    EXPECT_EQ(FramesOf("interstitial-shown").size(), 1u);
    EXPECT_TRUE(Loads().empty());
    EXPECT_FALSE(Gate().interstitialAdsClose);
}

// In the windowed game the page stays until the player closes it.
class AdsClosingTest : public AdsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdsClosingTest, ThePageClosesWithItsButtonOrEscape) {
    const bool byButton = GetParam();
    Begin(AdMode::Fill, /*closesItself=*/false);
    RunUntil(61);
    Gate().ShowInterstitial(0);
    e.Frames(600);
    ASSERT_NE(engine::Find("AdInterstitial"), nullptr);
    EXPECT_TRUE(FramesOf("interstitial-closed").empty());
    if (byButton) {
        engine::PressObject(*engine::Find("AdClose"), true);
        engine::PressObject(*engine::Find("AdClose"), false);
    } else {
        e->input.Queue(engine::Key::Escape, true);
    }
    e.Frames(1);
    EXPECT_EQ(FramesOf("interstitial-closed"), std::vector<uint64_t>{Frame()});
    e.Frames(1);
    using Load = std::pair<uint64_t, int>;
    EXPECT_EQ(Loads(), (std::vector<Load>{{Frame(), 2}}));
}

INSTANTIATE_TEST_SUITE_P(ButtonOrEscape, AdsClosingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Button" : "Escape"; });

TEST_F(AdsTest, TheCommandLinePicksTheClientsAnswers) {
    std::string out;
    EXPECT_EQ(testing_support::RunGrumbo("--headless --ads sometimes", &out), 2);
    EXPECT_NE(out.find("--ads"), std::string::npos) << out;

    testing_support::TempDir dir;
    const std::string trace = (dir.path() / "trace.jsonl").string();
    ::setenv("GRUMBO_ASSETS", kFixture.c_str(), 1);
    const int rc =
        testing_support::RunGrumbo("--headless --scene 1 --seconds 1.1 --ads fail --data-dir " +
                                       dir.path().string() + " --trace " + trace,
                                   &out);
    ::unsetenv("GRUMBO_ASSETS");
    ASSERT_EQ(rc, 0) << out;
    const std::string text = testing_support::ReadFile(trace);
    EXPECT_NE(text.find(R"({"f":60,"ev":"ad","what":"banner-failed"})"), std::string::npos) << text;
    EXPECT_EQ(text.find("loaded"), std::string::npos);
}

TEST_F(AdsTest, ABadSettingsFileStopsTheGameWithOneLine) {
    testing_support::TempDir dir;
    const std::string bad = std::string(GRUMBO_TEST_FIXTURES) + "/garden/badsettings";
    ::setenv("GRUMBO_ASSETS", bad.c_str(), 1);
    std::string out;
    const int rc =
        testing_support::RunGrumbo("--headless --scene 1 --data-dir " + dir.path().string(), &out);
    ::unsetenv("GRUMBO_ASSETS");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.find("settings.json: \"bannerId\" must be a string\n"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace

namespace {

// A won level from the tally to the next level's scene: the countdown, the five flowers
// and the full-garden bonus are paid, then the gate decides how the scene changes.
struct FlowCase {
    double winAt;  // game time of the win
    bool interstitial;
};

class AdsLevelFlowTest : public ::testing::TestWithParam<FlowCase> {
protected:
    TestEngine e{std::string(GRUMBO_TEST_FIXTURES) + "/garden/flow"};
};

TEST_P(AdsLevelFlowTest, AWonLevelPassesThroughTheGate) {
    e->LoadSceneNow(1);
    while (e->clock.time() + 1e-9 < GetParam().winAt) e.Frames(1);
    ScoreManager::instance->CalculateScore();
    bool panelSeen = false;
    for (int i = 0; i < 20 * 60 && e->activeScene() == 1; ++i) {
        e.Frames(1);
        if (engine::GameObject* panel = e->world.FindAny("BlackPanel"))
            panelSeen = panelSeen || panel->activeSelf();
    }
    ASSERT_EQ(e->activeScene(), 2);
    EXPECT_EQ(ScoreManager::score, 500 + 8000 + 5 * 500 + 3000);
    EXPECT_EQ(ScoreManager::numLevel, 2);

    std::vector<uint64_t> shown, closed;
    for (auto& ev : e.Events("ad")) {
        if (ev["what"] == "interstitial-shown") shown.push_back(ev["f"].get<uint64_t>());
        if (ev["what"] == "interstitial-closed") closed.push_back(ev["f"].get<uint64_t>());
    }
    const uint64_t loadedAt = e.Events("scene").back()["f"].get<uint64_t>();
    EXPECT_EQ(panelSeen, GetParam().interstitial);
    if (GetParam().interstitial) {
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0], shown[0] + 120);
        EXPECT_EQ(loadedAt, closed[0] + 1);
    } else {
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(closed.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(WonEarlyOrLate, AdsLevelFlowTest,
                         ::testing::Values(FlowCase{10, false}, FlowCase{55, true}),
                         [](const auto& info) {
                             return testing_support::CaseName(
                                 "won at " + ::testing::PrintToString(info.param.winAt));
                         });

}  // namespace

/*
 * Loads a banner and an interstitial through the ad client and can hold a scene change back until
 * an interstitial is closed. Start sends the first requests, Update repeats them on frame counts,
 * and the two request methods wire the client's events to the Handle methods, which record the
 * outcome in flags. ShowInterstitial either performs its action at once or leaves it stored. In
 * the second case HandleInterstitialClosed raises interstitialAdsClose, and the next Update passes
 * the stored action to PerformAction, which calls ScoreManager.
 */
#include "services/AdsManager.h"

#include "engine/ads/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "ui/CanvasController.h"

GRUMBO_COMPONENT(AdsManager);

namespace ads = engine::ads;

void AdsManager::Awake() {
    // When the claim fails, the object is not made persistent and reads no ad ids.
    if (!ClaimInstance(this)) return;
    gameObject().DontDestroyOnLoad();
    const engine::Data& data = engine::GameData();
    bannerId = ads::Setting(data, "bannerId");
    interstitialId = ads::Setting(data, "interstitialId");
    rewardBasedVideoId = ads::Setting(data, "rewardBasedVideoId");
}

void AdsManager::Start() {
    ads::Client().Initialize([] {});
    RequestBanner();
    RequestInterstitial();
    // The start counts as a showing, so with a start at 5 s no interstitial appears before 65 s of
    // game time.
    lastTimeShowInterstitial = engine::Time::time();
}

void AdsManager::Update() {
    timer += 1;
    // The timer is raised before these tests, so the first multiple met is 1500, not 0. The flag
    // set inside keeps later multiples from sending another request until a load succeeds.
    if (timer % kBannerRetryFrames == 0 && !bannerLoaded && !isBannerReloaded) {
        isBannerReloaded = true;
        RequestBanner();
    }
    if (timer % kInterstitialRetryFrames == 0 && !interstitialLoaded && !isInterstitialReloaded) {
        isInterstitialReloaded = true;
        RequestInterstitial();
    }
    if (timer % kRewardBasedVideoRetryFrames == 0 && !rewardBasedVideoLoaded &&
        !isRewardBasedVideoReloaded)
        isRewardBasedVideoReloaded = true;
    if (interstitialAdsClose) {
        // Cleared before the action runs, so one closing leads to one action.
        interstitialAdsClose = false;
        PerformAction(actionAfterCloseInterstitialAds);
    }
    FitBannerToScene();
}

void AdsManager::FitBannerToScene() {
    const bool onMenu = engine::ActiveScene() == kMenuScene;
    // Compares the scene with the last state applied, so Hide and Show are called on a change of
    // scene and not on each frame.
    if (!bannerView || onMenu == bannerHiddenOnMenu) return;
    bannerHiddenOnMenu = onMenu;
    if (onMenu) {
        bannerView->Hide();
    } else {
        bannerView->Show();
    }
}

void AdsManager::Actions(engine::ActionVisitor& v) {
    v.Action("ShowRewardBasedVideo", [this] { ShowRewardBasedVideo(); });
    v.Action("RequestRewardBasedVideo", [this] { RequestRewardBasedVideo(); });
}

void AdsManager::RequestBanner() {
    // The old banner is destroyed before its successor is created, so the two never exist side by
    // side.
    bannerView.reset();
    bannerHiddenOnMenu = false;  // a new banner starts shown
    bannerView =
        ads::Client().CreateBanner(bannerId, ads::AdSize::SmartBanner, ads::AdPosition::Top);
    // The handlers are attached before LoadAd, so an answer that comes during that call is not
    // missed.
    bannerView->OnAdLoaded = [this] { HandleBannerLoaded(); };
    bannerView->OnAdFailedToLoad = [this] { HandleBannerFailedToLoad(); };
    Report("banner-request");
    bannerView->LoadAd(ads::AdRequest{});
}

void AdsManager::RequestInterstitial() {
    interstitial.reset();
    interstitial = ads::Client().CreateInterstitial(interstitialId);
    interstitial->OnAdLoaded = [this] { HandleInterstitialLoaded(); };
    interstitial->OnAdFailedToLoad = [this] { HandleInterstitialFailedToLoad(); };
    interstitial->OnAdOpening = [this] { HandleInterstitialOpening(); };
    interstitial->OnAdClosed = [this] { HandleInterstitialClosed(); };
    Report("interstitial-request");
    interstitial->LoadAd(ads::AdRequest{});
}

void AdsManager::ShowInterstitial(int32_t actionId) {
    actionAfterCloseInterstitialAds = actionId;
    const float now = engine::Time::time();
    // With the last showing at 100 s, a call at 159 s performs its action at once, while one at
    // 160 s may show the ad. Demo play always takes the direct path.
    if (interstitial && !engine::InDemo() && interstitial->IsLoaded() &&
        now - lastTimeShowInterstitial >= interstitialMinInterval) {
        lastTimeShowInterstitial = now;
        interstitial->Show();
        interstitialOnScreen = true;
        Report("interstitial-shown");
        if (CanvasController* hud = CanvasController::instance.get()) hud->ShowBlackPanel();
        return;
    }
    PerformAction(actionId);
}

void AdsManager::PerformAction(int32_t action) {
    // Without a ScoreManager the action is dropped, not kept for later.
    ScoreManager* sm = ScoreManager::instance.get();
    if (!sm) return;
    if (action == kMainMenu) {
        sm->GotoMain();
    } else if (action == kNextLevelScene) {
        sm->ChooseScenes();
    }
}

float AdsManager::GetBannerHeight() const {
    // A banner hidden on the menu still reports its height, since only its existence and the
    // loaded flag are tested.
    return bannerView && bannerLoaded ? bannerView->GetHeightInPixels() : 0.f;
}

float AdsManager::CurrentBannerHeight() {
    const AdsManager* gate = instance.get();
    return gate ? gate->GetBannerHeight() : 0.f;
}

void AdsManager::ShowRewardBasedVideo() {
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->ShowGameOver(0);
}

void AdsManager::HandleBannerLoaded() {
    bannerLoaded = true;
    isBannerReloaded = false;
    Report("banner-loaded");
}

void AdsManager::HandleBannerFailedToLoad() {
    bannerLoaded = false;
    Report("banner-failed");
}

void AdsManager::HandleInterstitialLoaded() {
    interstitialLoaded = true;
    isInterstitialReloaded = false;
    Report("interstitial-loaded");
}

void AdsManager::HandleInterstitialFailedToLoad() {
    interstitialLoaded = false;
    Report("interstitial-failed");
}

void AdsManager::HandleInterstitialOpening() {
    // bannerHiddenOnMenu stays as it is, so FitBannerToScene sees no change and does not bring the
    // banner back while the scene stays the same.
    if (bannerView) bannerView->Hide();
}

void AdsManager::HandleInterstitialClosed() {
    Report("interstitial-closed");
    interstitialOnScreen = false;
    if (bannerView) bannerView->Show();
    // The scene change waits for the next frame's step, outside the client's event.
    interstitialAdsClose = true;
    // The next interstitial is requested right away, which gives it the minimum interval to load
    // in.
    RequestInterstitial();
}

void AdsManager::Report(const char* what) {
    engine::TraceEvent("ad").Str("what", what);
}

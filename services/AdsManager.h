#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/AdClient.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

/// The advertising gate: keeps a banner at the top of the screen and stands in front of
/// the automatic scene changes (next level, back to the menu after a game over). Given an
/// action, it shows an interstitial and performs the action on the frame after it is
/// closed, or performs it at once; interstitials are at least a minute of game time apart.
/// A scene singleton that survives scene loads. The banner shows in the levels only: the
/// main menu keeps no room for it, so it is hidden there.
class AdsManager : public engine::Component, public engine::SceneSingleton<AdsManager> {
public:
    static inline engine::Ref<AdsManager>& Instance = instance;

    /// Actions handed over by the level flow.
    static constexpr int32_t kNextLevelScene = 0;
    static constexpr int32_t kMainMenu = 1;
    // Frames between retries of a failed load of each kind.
    static constexpr int32_t kBannerRetryFrames = 1500;
    static constexpr int32_t kInterstitialRetryFrames = 2250;
    static constexpr int32_t kRewardBasedVideoRetryFrames = 3000;
    /// Least game time in seconds between two interstitials.
    static constexpr float interstitialMinInterval = 60.0f;
    /// The scene of the main menu, where the banner is hidden.
    static constexpr int kMenuScene = 0;

    std::string bannerId;  // ad units, from the settings
    std::string interstitialId;
    std::string rewardBasedVideoId;  // kept in the settings; nothing shows rewarded videos
    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::unique_ptr<engine::ads::InterstitialAd> interstitial;
    int32_t timer = 0;  // frames since the gate began
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
    bool isBannerReloaded = false;        // a banner retry is out and has not succeeded
    bool isInterstitialReloaded = false;  // an interstitial retry is out and has not succeeded
    bool isRewardBasedVideoReloaded = false;
    bool rewardBasedVideoLoaded = false;  // never true
    bool interstitialAdsClose = false;    // closed: the next frame performs the action
    bool interstitialOnScreen = false;    // shown and not closed: the keys are the page's
    float lastTimeShowInterstitial = 0;   // game time of the last interstitial, or of the start
    int32_t actionAfterCloseInterstitialAds = -1;
    bool bannerHiddenOnMenu = false;  // the banner is hidden because the menu is shown

    void Awake() override;
    void Start() override;
    void Update() override;
    void Actions(engine::ActionVisitor& v) override;

    /// Shows an interstitial when one is loaded and a minute has passed since the last,
    /// performing `actionId` once it is closed; otherwise performs it now. 0 loads the next
    /// level's scene, 1 the main menu, anything else nothing.
    void ShowInterstitial(int32_t actionId);
    void RequestBanner();
    void RequestInterstitial();
    /// The banner's height in pixels while a loaded banner exists, else 0.
    float GetBannerHeight() const;
    /// The height the HUD makes room for: the gate's banner height, 0 without a gate.
    static float CurrentBannerHeight();

    /// Starts the game-over display at once.
    void ShowRewardBasedVideo();
    bool GetRewardBasedVideoLoadedState() const { return false; }
    void RequestRewardBasedVideo() {}

    // Ad client events.
    void HandleBannerLoaded();
    void HandleBannerFailedToLoad();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad();
    void HandleInterstitialOpening();
    void HandleInterstitialClosed();

private:
    /// Hides the banner when the menu comes and shows it again when a level does.
    void FitBannerToScene();
    void PerformAction(int32_t action);
    static void Report(const char* what);
};

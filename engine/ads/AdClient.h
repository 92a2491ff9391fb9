#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

/// A default ad request: no targeting, no extras.
struct AdRequest {};

/// The smart-banner size: the full screen width, a height the network picks.
enum class AdSize { SmartBanner };
enum class AdPosition { Top };

/// One banner unit. Events arrive asynchronously, in the ads phase of a later frame, never
/// inside a call on the view. Destroying the view removes the banner.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Height of the banner on the screen in pixels.
    virtual float GetHeightInPixels() const = 0;

    std::function<void()> OnAdLoaded;
    std::function<void()> OnAdFailedToLoad;
};

/// One full-screen interstitial unit; it can be shown once per successful load. Events
/// arrive like a banner's. Destroying it removes it, also while it is open.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void()> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
};

/// The ad network as the game sees it.
class AdClient {
public:
    virtual ~AdClient() = default;
    /// Starts the client; `onInitialized` runs once it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    /// The ads phase of a frame: delivers the events that are due.
    virtual void Tick() = 0;
};

/// The running engine's ad client.
AdClient& Client();

}  // namespace engine::ads

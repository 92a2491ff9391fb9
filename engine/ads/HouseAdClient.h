#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdClient.h"
#include "engine/core/Ref.h"

namespace engine::ads {

/// How the house client answers loads: every one after a second, never, or with a failure.
enum class AdMode { Fill, None, Fail };
std::optional<AdMode> AdModeFromName(std::string_view name);

/// One of the other games the house ads promote.
struct HouseGame {
    std::string title;
    std::string link;  // its store page
};

/// Shows the house client's ads: the client says when a unit's picture goes up and when it
/// goes; the view builds and removes it.
class HouseAdView {
public:
    virtual ~HouseAdView() = default;
    /// The screen's height in pixels.
    virtual float ScreenHeight() const = 0;
    /// Puts up a banner promoting `game`; returns the object that shows it (empty if none).
    virtual ObjectRef ShowBanner(const HouseGame& game) = 0;
    /// Puts up the page listing `games`; its close button and Escape call `onClose`.
    virtual ObjectRef ShowInterstitial(const std::vector<HouseGame>& games,
                                       std::function<void()> onClose) = 0;
    virtual void Remove(ObjectRef picture) = 0;
    /// Hides a picture that stays up, or shows it again.
    virtual void SetShown(ObjectRef picture, bool shown) = 0;
};

/// Our own ad network: the banner is a strip at the top of the screen promoting one of
/// the other games, the interstitial a full-screen page listing all of them, closed with
/// its close button or Escape. Loads answer after kAnswerFrames; with `closesItself`
/// (headless runs, where nobody presses anything) an open interstitial closes after
/// kSelfCloseFrames. Without a view nothing is shown and the banner takes no room. A hidden
/// banner keeps its picture, hidden, until it is shown again or goes.
class HouseAdClient final : public AdClient {
public:
    static constexpr uint64_t kAnswerFrames = 60;
    static constexpr uint64_t kSelfCloseFrames = 120;
    /// The banner's share of the screen height.
    static constexpr float kBannerShare = 0.1f;

    HouseAdClient(AdMode mode, bool closesItself, std::vector<HouseGame> games,
                  std::unique_ptr<HouseAdView> view);
    ~HouseAdClient() override;

    void Initialize(std::function<void()> onInitialized) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    void Tick() override;

    struct Unit;  // the state a view shares with the client

private:
    class Banner;
    class Interstitial;

    std::shared_ptr<Unit> NewUnit(bool banner);
    void Draw(const std::shared_ptr<Unit>& u);

    AdMode mode_;
    bool closesItself_;
    std::vector<HouseGame> games_;
    std::shared_ptr<HouseAdView> view_;
    int nextGame_ = 0;  // banners take turns promoting the games
    std::vector<std::weak_ptr<Unit>> units_;
    // The pictures of the visible units.
    std::vector<std::pair<std::weak_ptr<Unit>, ObjectRef>> drawings_;
    std::function<void()> onInitialized_;
};

}  // namespace engine::ads

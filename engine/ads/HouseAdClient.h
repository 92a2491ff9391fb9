#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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

/// Our own ad network: the banner is a strip at the top of the screen promoting one of
/// the other games, the interstitial a full-screen page listing all of them, closed with
/// its close button or Escape. Loads answer after kAnswerFrames; with `closesItself`
/// (headless runs, where nobody presses anything) an open interstitial closes after
/// kSelfCloseFrames.
class HouseAdClient final : public AdClient {
public:
    static constexpr uint64_t kAnswerFrames = 60;
    static constexpr uint64_t kSelfCloseFrames = 120;
    /// The banner's share of the screen height.
    static constexpr float kBannerShare = 0.1f;

    HouseAdClient(AdMode mode, bool closesItself, std::vector<HouseGame> games);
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
    nlohmann::json BannerPicture(int game) const;
    nlohmann::json InterstitialPicture() const;

    AdMode mode_;
    bool closesItself_;
    std::vector<HouseGame> games_;
    int nextGame_ = 0;  // banners take turns promoting the games
    std::vector<std::weak_ptr<Unit>> units_;
    // The objects that draw the visible units; they survive scene loads.
    std::vector<std::pair<std::weak_ptr<Unit>, ObjectRef>> drawings_;
    std::function<void()> onInitialized_;
};

}  // namespace engine::ads

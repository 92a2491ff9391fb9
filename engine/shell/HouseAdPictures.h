#pragma once
#include "engine/ads/HouseAdClient.h"

namespace engine::ads {

/// The house ads as UI objects that survive scene loads: the banner a strip across the top
/// tenth of the field, the interstitial a full-screen page with a card per game and a
/// close button (HouseAdPanel).
class HouseAdPictures final : public HouseAdView {
public:
    float ScreenHeight() const override;
    ObjectRef ShowBanner(const HouseGame& game) override;
    ObjectRef ShowInterstitial(const std::vector<HouseGame>& games,
                               std::function<void()> onClose) override;
    void Remove(ObjectRef picture) override;
    void SetShown(ObjectRef picture, bool shown) override;
};

}  // namespace engine::ads

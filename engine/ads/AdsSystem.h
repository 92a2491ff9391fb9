#pragma once
#include <memory>

#include "engine/ads/AdClient.h"
#include "engine/ads/HouseAdClient.h"
#include "engine/core/System.h"

namespace engine {
class Engine;
}

namespace engine::ads {

/// Owns the engine's ad client and gives it its frame: the client's events are delivered
/// in the physics phase, after the components' updates and routines.
class AdsSystem : public System {
public:
    explicit AdsSystem(std::unique_ptr<AdClient> client) : client_(std::move(client)) {}

    AdClient& client() { return *client_; }
    /// Replaces the client (tests); views of the old one stop hearing events.
    void UseClient(std::unique_ptr<AdClient> client) { client_ = std::move(client); }
    void Step() override { client_->Tick(); }

    /// The engine's system, added on first use when the run installed none: a house client
    /// that fills every load and shows nothing.
    static AdsSystem& Of(Engine& e);
    /// Our house client with the other games of the settings, shown by `view`; an open
    /// interstitial closes itself in headless runs.
    static std::unique_ptr<HouseAdClient> MakeHouseClient(const Engine& e, AdMode mode,
                                                          std::unique_ptr<HouseAdView> view);

private:
    std::unique_ptr<AdClient> client_;
};

}  // namespace engine::ads

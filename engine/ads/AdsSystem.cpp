#include "engine/ads/AdsSystem.h"

#include <string>

#include "engine/ads/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/StaticState.h"

namespace engine::ads {

namespace {

AdMode& CurrentMode() {
    static AdMode mode = AdMode::Fill;
    return mode;
}

[[maybe_unused]] const bool installed = [] {
    StaticState::Add([] { CurrentMode() = AdMode::Fill; });
    AddSystemInstaller(SystemOrder::Ads, [](Engine& e) {
        e.AddSystem(std::make_unique<AdsSystem>(AdsSystem::MakeHouseClient(e, CurrentMode())));
    });
    return true;
}();

}  // namespace

void AdsSystem::SetMode(AdMode mode) {
    CurrentMode() = mode;
}
AdMode AdsSystem::Mode() {
    return CurrentMode();
}

std::unique_ptr<HouseAdClient> AdsSystem::MakeHouseClient(const Engine& e, AdMode mode) {
    std::vector<HouseGame> games;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        HouseGame g{Setting(e.data, "titleSPR" + n), Setting(e.data, "linkSPR" + n)};
        if (!g.title.empty() || !g.link.empty()) games.push_back(std::move(g));
    }
    return std::make_unique<HouseAdClient>(mode, e.headless(), std::move(games));
}

AdsSystem& AdsSystem::Of(Engine& e) {
    if (AdsSystem* s = e.FindSystem<AdsSystem>()) return *s;
    auto s = std::make_unique<AdsSystem>(MakeHouseClient(e, CurrentMode()));
    AdsSystem& out = *s;
    e.AddSystem(std::move(s));
    return out;
}

AdClient& Client() {
    return AdsSystem::Of(Engine::Get()).client();
}

}  // namespace engine::ads

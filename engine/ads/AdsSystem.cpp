/*
 * Builds the house ad client from the game's settings and gives the engine one shared AdsSystem,
 * made on first use.
 */
#include "engine/ads/AdsSystem.h"

#include <string>

#include "engine/ads/Settings.h"
#include "engine/core/Engine.h"

namespace engine::ads {

std::unique_ptr<HouseAdClient> AdsSystem::MakeHouseClient(const Engine& e, AdMode mode,
                                                          std::unique_ptr<HouseAdView> view) {
    constexpr int kGames = 3;
    std::vector<std::string> keys;
    for (int i = 1; i <= kGames; ++i)
        for (const char* key : {"titleSPR", "linkSPR"}) keys.push_back(key + std::to_string(i));
    const std::vector<std::string> values = Settings(e.data, keys);
    std::vector<HouseGame> games;
    // Keys were listed as title then link for each game, so values 2 and 3 belong to game 2. A
    // game with both empty is left out.
    for (size_t i = 0; i < values.size(); i += 2) {
        HouseGame g{values[i], values[i + 1]};
        if (!g.title.empty() || !g.link.empty()) games.push_back(std::move(g));
    }
    return std::make_unique<HouseAdClient>(mode, e.headless(), std::move(games), std::move(view));
}

AdsSystem& AdsSystem::Of(Engine& e) {
    if (AdsSystem* s = e.FindSystem<AdsSystem>()) return *s;
    auto s = std::make_unique<AdsSystem>(MakeHouseClient(e, AdMode::Fill, nullptr));
    // Taken before the move; the object stays at the same address when the engine takes ownership.
    AdsSystem& out = *s;
    e.AddSystem(std::move(s));
    return out;
}

AdClient& Client() {
    return AdsSystem::Of(Engine::Get()).client();
}

}  // namespace engine::ads

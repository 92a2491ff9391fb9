// Milliseconds per drawn frame: 300 sprites of the game's art drawn with SDL's software
// renderer into a 1080 x 1920 output (a phone screen), then scaled to it once.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/gfx/Renderer.h"
#include "engine/shell/Runner.h"

namespace {

void BM_DrawSprites(benchmark::State& state) {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    o.dataDir = std::filesystem::temp_directory_path() / "grumbo-bench";
    std::filesystem::create_directories(o.dataDir);
    engine::Engine e(o);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA8888),
        SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> output(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!output) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto owned = std::make_unique<engine::Renderer>(e, output.get());
    engine::Renderer& renderer = *owned;
    renderer.SetFrameScale(static_cast<int>(state.range(0)));
    e.AddSystem(std::move(owned));
    e.Instantiate(nlohmann::json{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}});
    const char* sprites[] = {"looksee/bug1", "looksee/bug2", "looksee/flower", "looksee/grass"};
    for (int i = 0; i < 300; ++i) {
        std::string name = "S";
        name += std::to_string(i);
        nlohmann::json desc = {{"name", name},
                               {"position", {(i % 15) * 0.3 - 2.1, (i / 15) * 0.38 - 3.8}},
                               {"components",
                                {{{"type", "SpriteRenderer"},
                                  {"sprite", sprites[i % 4]},
                                  {"flipX", i % 7 == 0},
                                  {"color", {1, 1, 1, i % 5 == 0 ? 0.5 : 1}},
                                  {"sortingOrder", i % 3}}}}};
        e.Instantiate(desc);
    }
    for (auto _ : state) {
        renderer.Draw();
        renderer.Present(true);
    }
    state.counters["grid scale"] = renderer.gridScale();
}
// 0: the renderer's own choice (the art grid itself on the software path); 7: the largest
// whole multiple that fits 1080 x 1920, which makes every sprite a scaled blit.
BENCHMARK(BM_DrawSprites)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

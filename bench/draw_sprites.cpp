// Milliseconds per drawn frame: 300 sprites of the game's art drawn with SDL's software
// renderer into a 1080 x 1920 output (a phone screen), then scaled to it once; beside it,
// bare SDL making the same copies of the same pictures.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gfx/Art.h"
#include "engine/gfx/Renderer.h"
#include "engine/shell/Runner.h"

namespace {

constexpr int kSprites = 300;
const char* const kSpriteNames[] = {"looksee/bug1", "looksee/bug2", "looksee/flower",
                                    "looksee/grass"};

// A 1080 x 1920 surface with SDL's software renderer drawing into it.
struct PhoneScreen {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA8888),
        SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer};
};

void BM_DrawSprites(benchmark::State& state) {
    engine::EngineOptions o;
    o.assets = engine::AssetFolder();
    o.dataDir = std::filesystem::temp_directory_path() / "grumbo-bench";
    std::filesystem::create_directories(o.dataDir);
    engine::Engine e(o);
    const PhoneScreen screen;
    if (!screen.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto owned = std::make_unique<engine::Renderer>(e, screen.renderer.get());
    engine::Renderer& renderer = *owned;
    renderer.SetFrameScale(static_cast<int>(state.range(0)));
    e.AddSystem(std::move(owned));
    e.Instantiate(nlohmann::json{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}});
    for (int i = 0; i < kSprites; ++i) {
        std::string name = "S";
        name += std::to_string(i);
        nlohmann::json desc = {{"name", name},
                               {"position", {(i % 15) * 0.3 - 2.1, (i / 15) * 0.38 - 3.8}},
                               {"components",
                                {{{"type", "SpriteRenderer"},
                                  {"sprite", kSpriteNames[i % 4]},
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

using Texture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

Texture TextureOf(SDL_Renderer* r, const engine::ArtImage& image) {
    Texture t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                image.height),
              SDL_DestroyTexture);
    SDL_UpdateTexture(t.get(), nullptr, image.Rgba().data(), image.width * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

// The same frame in bare SDL: the field (4.5 x 8 units of 32 art pixels, times `scale`)
// cleared, the 300 pictures copied into it in their drawing order (flipped and
// half-transparent where the game's are), then the field copied to the output once.
void BM_BareDrawSprites(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    engine::ArtLibrary art;
    art.Load(engine::AssetFolder());
    const PhoneScreen screen;
    if (!screen.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Renderer* r = screen.renderer.get();
    std::vector<Texture> textures;
    std::vector<const engine::ArtImage*> images;
    for (const char* name : kSpriteNames) {
        images.push_back(art.Find(name));
        textures.push_back(TextureOf(r, *images.back()));
    }
    const int fieldW = 144 * scale, fieldH = 256 * scale;
    Texture field(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, fieldW, fieldH),
        SDL_DestroyTexture);
    std::vector<int> order(kSprites);
    for (int i = 0; i < kSprites; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return a % 3 < b % 3; });
    const SDL_Rect to = scale == 1
                            ? SDL_Rect{0, 0, 1080, 1920}
                            : SDL_Rect{(1080 - fieldW) / 2, (1920 - fieldH) / 2, fieldW, fieldH};
    for (auto _ : state) {
        SDL_SetRenderTarget(r, field.get());
        SDL_SetRenderDrawColor(r, 92, 158, 219, 255);
        SDL_RenderClear(r);
        for (int i : order) {
            const engine::ArtImage& im = *images[i % 4];
            SDL_Texture* t = textures[i % 4].get();
            const float x = ((i % 15) * 0.3f - 2.1f + 2.25f) * 32,
                        y = (4 - ((i / 15) * 0.38f - 3.8f)) * 32;
            const SDL_Rect dst{static_cast<int>(x - im.pivotX) * scale,
                               static_cast<int>(y - im.pivotY) * scale, im.width * scale,
                               im.height * scale};
            SDL_SetTextureAlphaMod(t, i % 5 == 0 ? 128 : 255);
            SDL_RenderCopyEx(r, t, nullptr, &dst, 0, nullptr,
                             i % 7 == 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, field.get(), nullptr, &to);
        SDL_RenderPresent(r);
    }
}
// 1: the art grid, scaled to the output once; 7: every picture a blit scaled by 7.
BENCHMARK(BM_BareDrawSprites)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

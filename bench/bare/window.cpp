// Bare SDL2 baseline: a window and a renderer as the game makes them, of the size the game
// picks on the same display (the largest whole multiple of its 144 x 256 field that fits
// nine tenths of the usable height), cleared and presented. `window first` exits after the
// first presented frame; `window SECONDS` presents 60 frames a second for that long,
// sleeping between frames. With `--mixer` it also opens the sound device as the game does
// (SDL2_mixer, 44.1 kHz, 16-bit mono) and the game-controller subsystem, before its first
// frame, as the ready game has both. With `--copies N SIZE` each frame draws N blended
// copies of a SIZE x SIZE piece of a 256 x 256 picture into a 144 x 256 target texture
// (the game's play field at the art grid) and copies that scaled to the window, the
// game's own way of presenting; the goals script counts N and SIZE in the game itself.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kFieldW = 144, kFieldH = 256;

SDL_Point GameSize() {
    SDL_Rect usable{0, 0, kFieldW * 3, kFieldH * 3};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int m = std::max(1, std::min(usable.w / kFieldW, usable.h * 9 / 10 / kFieldH));
    return {kFieldW * m, kFieldH * m};
}

SDL_Texture* Picture(SDL_Renderer* r) {
    std::vector<Uint32> pixels(256 * 256);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i * 2654435761u) & 0x3 ? 0xff8040ffu + Uint32(i << 8) : 0;  // some clear
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_UpdateTexture(t, nullptr, pixels.data(), 256 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const bool first = argc > 1 && std::strcmp(argv[1], "first") == 0;
    const double seconds = argc > 1 && !first ? std::atof(argv[1]) : 0;
    const bool mixer = argc > 2 && std::strcmp(argv[2], "--mixer") == 0;
    const bool copy = argc > 4 && std::strcmp(argv[2], "--copies") == 0;
    const int copies = copy ? std::atoi(argv[3]) : 0;
    const int size = copy ? std::max(1, std::atoi(argv[4])) : 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    const SDL_Point at = GameSize();
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, at.x,
                                     at.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    if (mixer) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 1;
        if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) return 1;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 1;
    }
    SDL_Texture* field =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kFieldW, kFieldH);
    SDL_Texture* picture = copy ? Picture(r) : nullptr;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (long frame = 0;; ++frame) {
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
        }
        if (copy) {
            SDL_SetRenderTarget(r, field);
            SDL_SetRenderDrawColor(r, 40, 90, 140, 255);
            SDL_RenderClear(r);
            for (int i = 0; i < copies; ++i) {
                const int piece = std::min(size, 256);
                const SDL_Rect src{i * 7 % (257 - piece), i * 13 % (257 - piece), piece, piece};
                const SDL_FRect dst{float(i * 37 % kFieldW), float(i * 53 % kFieldH), float(size),
                                    float(size)};
                SDL_RenderCopyF(r, picture, &src, &dst);
            }
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderCopy(r, field, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(r, 40, 90, 140, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderPresent(r);
        if (first) break;
        const double due = double(frame + 1) / 60;
        if (due >= seconds) break;
        const double now = double(SDL_GetPerformanceCounter() - start) / double(freq);
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
    }
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyTexture(field);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    if (mixer) Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

// Bare SDL2 baseline: a window and a renderer as the game makes them, cleared and
// presented. `window first` exits after the first presented frame; `window SECONDS`
// presents 60 frames a second for that long, sleeping between frames. With `--mixer`
// it also opens the sound device as the game does (SDL2_mixer, 44.1 kHz, 16-bit mono);
// with `--copy` each frame also fills a 144 x 256 target texture (the game's play field)
// and copies it scaled to the window, the game's own way of presenting.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool first = argc > 1 && std::strcmp(argv[1], "first") == 0;
    const double seconds = argc > 1 && !first ? std::atof(argv[1]) : 0;
    const bool mixer = argc > 2 && std::strcmp(argv[2], "--mixer") == 0;
    const bool copy = argc > 2 && std::strcmp(argv[2], "--copy") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (mixer ? SDL_INIT_AUDIO : 0)) != 0) return 1;
    if (mixer && Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480,
                                     864, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_Texture* field =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 144, 256);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (long frame = 0;; ++frame) {
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
        }
        if (copy) {
            SDL_SetRenderTarget(r, field);
            SDL_SetRenderDrawColor(r, 40, 90, 140, 255);
            SDL_RenderClear(r);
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
    SDL_DestroyTexture(field);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    if (mixer) Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

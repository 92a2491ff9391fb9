// Preloaded (LD_PRELOAD) into the windowed game: counts its presents and its texture
// copies and rectangle fills, with the area the copies cover, and writes them at exit to
// the file named by COUNT_COPIES_FILE ("presents copies area fills"). The goals script
// gives the bare window the same number of copies a frame, of the same mean size.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect {
    int x, y, w, h;
};
struct SDL_FRect {
    float x, y, w, h;
};
struct SDL_FPoint {
    float x, y;
};

namespace {
long presents = 0, copies = 0, fills = 0;
double area = 0;

template <typename Fn>
Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

[[gnu::destructor]] void Write() {
    const char* file = std::getenv("COUNT_COPIES_FILE");
    if (std::FILE* f = file ? std::fopen(file, "w") : nullptr) {
        std::fprintf(f, "%ld %ld %.0f %ld\n", presents, copies, area, fills);
        std::fclose(f);
    }
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* r) {
    static const auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    ++presents;
    real(r);
}

extern "C" int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                               const SDL_FRect* dst) {
    static const auto real =
        Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>(
            "SDL_RenderCopyF");
    ++copies;
    if (dst) area += double(dst->w) * dst->h;
    return real(r, t, src, dst);
}

extern "C" int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                                 const SDL_FRect* dst, double angle, const SDL_FPoint* center,
                                 int flip) {
    static const auto real =
        Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                     const SDL_FPoint*, int)>("SDL_RenderCopyExF");
    ++copies;
    if (dst) area += double(dst->w) * dst->h;
    return real(r, t, src, dst, angle, center, flip);
}

extern "C" int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    static const auto real = Real<int (*)(SDL_Renderer*, const SDL_FRect*)>("SDL_RenderFillRectF");
    ++fills;
    return real(r, rect);
}

/*
 * Opens the game's SDL window and renderer and holds them for the object's life. The constructor
 * either ends with both or undoes its work and throws DataError, so the other methods use the
 * pointers unchecked. Geometry and Restore are a pair for carrying the windowed placement from one
 * window to another, while ToggleFullscreen keeps its own remembered size in windowed_.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Data.h"
#include "engine/gfx/Art.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// A setting such as 640x480 wins; one that does not parse or is not positive is passed over for
// the largest whole multiple of the field that fits, at least 1.
SDL_Point StartSize() {
    if (const char* env = std::getenv("GRUMBO_WINDOW")) {
        int w = 0, h = 0;
        if (std::sscanf(env, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) return {w, h};
    }
    // These bounds stand if SDL cannot fill them in: the width then allows 3, but nine tenths of
    // the height allows only 2, so m is 2.
    SDL_Rect usable{0, 0, Field::kWidth * 3, Field::kHeight * 3};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Leave room for the window's frame.
    const int m =
        std::max(1, std::min(usable.w / Field::kWidth, usable.h * 9 / 10 / Field::kHeight));
    return {Field::kWidth * m, Field::kHeight * m};
}

Window::Window() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Otherwise SDL could turn mouse clicks into finger events, and DesktopDevice would take the
    // first as a touch and show the touch controls.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Sharp on high-DPI screens: the window is sized in points and drawn in real pixels
    // (macOS, Wayland through ALLOW_HIGHDPI; Windows needs to be told it is DPI aware).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw DataError(std::string("cannot start the video system: ") + SDL_GetError());
    const SDL_Point size = StartSize();
    window_ = SDL_CreateWindow("Grumbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        // The fallback for systems without a usable accelerated renderer; it does not ask for
        // vsync.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        // The text is copied first, as the cleanup calls may replace SDL's last error.
        std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw DataError("cannot open the game window: " + why);
    }
    SDL_SetWindowMinimumSize(window_, Field::kWidth, Field::kHeight);
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last SDL user also lets go of what SDL holds for the desktop (its D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::ToggleFullscreen() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window_, 0);
        // Not every window manager (or none) gives the window its old size back.
        SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
    } else {
        // Read before the switch, because afterwards the size is the screen's.
        SDL_GetWindowSize(window_, &windowed_.x, &windowed_.y);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

bool Window::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::optional<SDL_Rect> Window::Geometry() const {
    // In fullscreen the size and position are not those to come back to, so none are given.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) return std::nullopt;
    SDL_Rect g{0, 0, 0, 0};
    SDL_GetWindowSize(window_, &g.w, &g.h);
    SDL_GetWindowPosition(window_, &g.x, &g.y);
    return g;
}

// Refuses a size below the field's or a place that overlaps no display, such as one on an
// unplugged monitor, and then leaves the window as it was.
bool Window::Restore(SDL_Rect g) {
    if (g.w < Field::kWidth || g.h < Field::kHeight) return false;
    bool seen = false;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n && !seen; ++i) {
        SDL_Rect screen, part;
        seen = SDL_GetDisplayBounds(i, &screen) == 0 && SDL_IntersectRect(&g, &screen, &part);
    }
    if (!seen) return false;
    SDL_SetWindowSize(window_, g.w, g.h);
    SDL_SetWindowPosition(window_, g.x, g.y);
    return true;
}

std::unique_ptr<SDL_Surface, FreeSurface> IconSurface(const ArtImage& icon) {
    std::unique_ptr<SDL_Surface, FreeSurface> s(
        SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA8888));
    const std::vector<uint32_t> pixels = icon.Rgba();
    // The count must match exactly, as the copy below reads width times height pixels.
    if (!s || pixels.size() != size_t(icon.width) * size_t(icon.height)) return nullptr;
    // Copied row by row because the surface's pitch may be wider than width times 4 bytes.
    for (int y = 0; y < icon.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    pixels.data() + size_t(y) * size_t(icon.width), size_t(icon.width) * 4);
    return s;
}

void Window::SetIcon(const ArtImage& icon) {
    if (auto s = IconSurface(icon)) SDL_SetWindowIcon(window_, s.get());  // SDL keeps a copy
}

// A window 800 points wide drawn with 1600 pixels gives 2.
float Window::PixelRatio() const {
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return w > 0 ? float(pw) / float(w) : 1.f;
}

}  // namespace engine

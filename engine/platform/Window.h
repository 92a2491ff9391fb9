#pragma once
// Engine-internal: the game window and its renderer.
#include <SDL2/SDL.h>

#include <memory>
#include <optional>

namespace engine {

struct ArtImage;

/// Owns SDL's video subsystem, one resizable high-DPI window and its renderer (vsync when
/// the driver offers it). Throws DataError when no window can be made.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void ToggleFullscreen();
    bool Fullscreen() const;
    /// Where the window is on the desktop and how large, in points; none while fullscreen.
    std::optional<SDL_Rect> Geometry() const;
    /// Moves and sizes the window to `g` if that shows at least a part of it on a screen
    /// and keeps the smallest size; returns whether it did.
    bool Restore(SDL_Rect g);
    /// The picture in the window's title bar and task list.
    void SetIcon(const ArtImage& icon);
    /// Window coordinates (points) to output pixels: differs on high-DPI screens.
    float PixelRatio() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Point windowed_{0, 0};  // the window's size before it went fullscreen
};

/// The sprite the window's icon is made of.
inline constexpr const char* kWindowIcon = "ape/centred";

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
/// `icon`'s pixels as a surface of its own (RGBA, the art's size); null when SDL cannot
/// make one.
std::unique_ptr<SDL_Surface, FreeSurface> IconSurface(const ArtImage& icon);

/// The starting window size in points: the largest whole multiple of the art grid that fits
/// the usable screen, or GRUMBO_WINDOW=WIDTHxHEIGHT when set (tests, tools).
SDL_Point StartSize();

}  // namespace engine

#pragma once
// Engine-internal: the game window and its renderer.
#include <SDL2/SDL.h>

#include <memory>

namespace engine {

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
    /// Window coordinates (points) to output pixels: differs on high-DPI screens.
    float PixelRatio() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Point windowed_{0, 0};  // the window's size before it went fullscreen
};

/// The starting window size in points: the largest whole multiple of the art grid that fits
/// the usable screen, or GRUMBO_WINDOW=WIDTHxHEIGHT when set (tests, tools).
SDL_Point StartSize();

}  // namespace engine

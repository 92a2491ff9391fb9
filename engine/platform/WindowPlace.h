#pragma once
// Engine-internal: where the game window was, kept between runs.
#include <SDL2/SDL_rect.h>

namespace engine {

class Prefs;
class Window;

/// Keeps the window's place on the desktop (position and size in points) in the
/// preferences "windowX", "windowY", "windowWidth" and "windowHeight". Both must outlive it.
class WindowPlace {
public:
    WindowPlace(Window& window, Prefs& prefs) : window_(window), prefs_(prefs) {}

    /// Puts the window at the kept place, if one is kept and it shows at least a part of
    /// the window on a screen; returns whether it did.
    bool Restore();
    /// Keeps the window's place now: run when the window moved or changed its size, and
    /// when it closes. A fullscreen window keeps the place it had before. Only values
    /// that changed are written.
    void Keep();

private:
    Window& window_;
    Prefs& prefs_;
};

}  // namespace engine

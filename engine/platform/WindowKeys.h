#pragma once
// Engine-internal: what each key of the window does.
#include <SDL2/SDL_keyboard.h>

#include <vector>

#include "engine/core/Input.h"

namespace engine {

/// A key of the window: one of the game's keys, or one the window keeps for itself.
struct WindowKey {
    enum class Kind { None, Game, Fullscreen, DebugBoxes, WholePixels, Quit };
    Kind kind = Kind::None;
    Key key = Key::Count;  // for Kind::Game
};

/// Keys the player bound to game keys (kKeyBindings): each comes before the default map.
struct BoundKey {
    SDL_Keycode code;
    Key key;
};

/// F11 and Alt+Enter toggle fullscreen, F3 steps the debug view, F10 whole-pixel scaling,
/// Ctrl+Q quits;
/// arrows (and W, A, S, D beside them), Z, Space, Escape, P, Enter (either one), the
/// volume keys (- and = or + of either block, [ and ]) and Android's back button are the
/// game's. A key in `bound` means its game key instead; Escape cannot be bound.
WindowKey MapWindowKey(SDL_Keycode k, Uint16 mod, const std::vector<BoundKey>& bound = {});

}  // namespace engine

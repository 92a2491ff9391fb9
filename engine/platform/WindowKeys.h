#pragma once
// Engine-internal: what each key of the window does.
#include <SDL2/SDL_keyboard.h>

#include "engine/core/Input.h"

namespace engine {

/// A key of the window: one of the game's keys, or one the window keeps for itself.
struct WindowKey {
    enum class Kind { None, Game, Fullscreen, DebugBoxes, WholePixels };
    Kind kind = Kind::None;
    Key key = Key::Count;  // for Kind::Game
};

/// F11 and Alt+Enter toggle fullscreen, F3 the collider outlines, F10 whole-pixel scaling;
/// arrows (and W, A, S, D beside them), Z, Space, Escape, P, Enter (either one), the
/// volume keys (- and = or + of either block, [ and ]) and Android's back button are the
/// game's.
WindowKey MapWindowKey(SDL_Keycode k, Uint16 mod);

}  // namespace engine

#include "engine/platform/WindowKeys.h"

namespace engine {

namespace {

WindowKey Game(Key k) {
    return {WindowKey::Kind::Game, k};
}

}  // namespace

WindowKey MapWindowKey(SDL_Keycode k, Uint16 mod) {
    const bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
    if (k == SDLK_F11 || (enter && (mod & KMOD_ALT))) return {WindowKey::Kind::Fullscreen};
    if (k == SDLK_F3) return {WindowKey::Kind::DebugBoxes};
    if (enter) return Game(Key::Return);
    switch (k) {
        case SDLK_LEFT:
            return Game(Key::Left);
        case SDLK_RIGHT:
            return Game(Key::Right);
        case SDLK_UP:
            return Game(Key::Up);
        case SDLK_DOWN:
            return Game(Key::Down);
        case SDLK_z:
            return Game(Key::Z);
        case SDLK_ESCAPE:
            return Game(Key::Escape);
        case SDLK_p:
            return Game(Key::P);
        case SDLK_AC_BACK:  // Android's back button
            return Game(Key::Back);
        default:
            return {};
    }
}

}  // namespace engine

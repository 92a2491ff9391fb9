/*
 * Turns a key press into a game key or a window command through a fixed order of checks in which
 * the first match wins: the player's bindings, then the window's own commands, then the default
 * map. No state is kept, so the same arguments give the same answer.
 */
#include "engine/platform/WindowKeys.h"

namespace engine {

namespace {

WindowKey Game(Key k) {
    return {WindowKey::Kind::Game, k};
}

}  // namespace

WindowKey MapWindowKey(SDL_Keycode k, Uint16 mod, const std::vector<BoundKey>& bound) {
    // Escape skips this search, so an entry for it in `bound` has no effect. For other keys the
    // first matching entry wins, even over F11 or Ctrl+Q, and modifiers are ignored.
    if (k != SDLK_ESCAPE)
        for (const BoundKey& b : bound)
            if (b.code == k) return Game(b.key);
    const bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
    if (k == SDLK_F11 || (enter && (mod & KMOD_ALT))) return {WindowKey::Kind::Fullscreen};
    if (k == SDLK_F3) return {WindowKey::Kind::DebugBoxes};
    if (k == SDLK_q && (mod & KMOD_CTRL)) return {WindowKey::Kind::Quit};
    if (k == SDLK_F10) return {WindowKey::Kind::WholePixels};
    // Must follow the fullscreen test: Enter with Alt has already returned there.
    if (enter) return Game(Key::Return);
    switch (k) {
        case SDLK_LEFT:
        case SDLK_a:
            return Game(Key::Left);
        case SDLK_RIGHT:
        case SDLK_d:
            return Game(Key::Right);
        case SDLK_UP:
        case SDLK_w:
            return Game(Key::Up);
        case SDLK_DOWN:
        case SDLK_s:
            return Game(Key::Down);
        case SDLK_z:
            return Game(Key::Z);
        case SDLK_SPACE:
            return Game(Key::Space);
        case SDLK_ESCAPE:
            return Game(Key::Escape);
        case SDLK_p:
            return Game(Key::P);
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Game(Key::Minus);
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return Game(Key::Plus);
        case SDLK_LEFTBRACKET:
            return Game(Key::LeftBracket);
        case SDLK_RIGHTBRACKET:
            return Game(Key::RightBracket);
        case SDLK_AC_BACK:  // Android's back button
            return Game(Key::Back);
        default:
            return {};
    }
}

}  // namespace engine

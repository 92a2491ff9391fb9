/*
 * Carries the window's rectangle between the window and four integer preferences. kKeys lists them
 * as x, y, width, height, and both directions rely on that order.
 */
#include "engine/platform/WindowPlace.h"

#include "engine/core/Prefs.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
constexpr const char* kKeys[] = {"windowX", "windowY", "windowWidth", "windowHeight"};
}  // namespace

bool WindowPlace::Restore() {
    // A kept place needs both sizes; the position keys are not asked for.
    if (!prefs_.HasKey(kKeys[2]) || !prefs_.HasKey(kKeys[3])) return false;
    return window_.Restore({prefs_.GetInt(kKeys[0]), prefs_.GetInt(kKeys[1]),
                            prefs_.GetInt(kKeys[2]), prefs_.GetInt(kKeys[3])});
}

void WindowPlace::Keep() {
    const std::optional<SDL_Rect> g = window_.Geometry();
    if (!g) return;
    const int values[] = {g->x, g->y, g->w, g->h};
    for (int i = 0; i < 4; ++i)
        if (!prefs_.HasKey(kKeys[i]) || prefs_.GetInt(kKeys[i]) != values[i])
            prefs_.SetInt(kKeys[i], values[i]);
}

}  // namespace engine

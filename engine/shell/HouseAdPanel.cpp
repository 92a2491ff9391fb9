/*
 * Closes the advertisement page or opens a game's link, from Escape or from actions that buttons
 * call by name. Action names count from 1, the links from 0.
 */
#include "engine/shell/HouseAdPanel.h"

#include <SDL2/SDL_misc.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine::ads {

GRUMBO_COMPONENT(HouseAdPanel);

void HouseAdPanel::Update() {
    if (Keyboard::GetKeyDown(Key::Escape)) Close();
}

void HouseAdPanel::Actions(ActionVisitor& v) {
    v.Action("Close", [this] { Close(); });
    v.Action("OpenGame1", [this] { OpenGame(0); });
    v.Action("OpenGame2", [this] { OpenGame(1); });
    v.Action("OpenGame3", [this] { OpenGame(2); });
}

void HouseAdPanel::Close() {
    if (onClose) onClose();
}

void HouseAdPanel::OpenGame(size_t index) const {
    // A card without a link, or an index past the list, neither logs nor opens anything.
    if (index >= links.size() || links[index].empty()) return;
    Log::Write("open " + links[index]);
    if (!Engine::Get().headless()) SDL_OpenURL(links[index].c_str());
}

}  // namespace engine::ads

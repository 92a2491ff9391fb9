#include "ui/SettingsPanel.h"

#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"

GRUMBO_COMPONENT(SettingsPanel);

using engine::Key;
using engine::Keyboard::GetKeyDown;

namespace {

// The last frame in which a panel had the keys. Shown panels renew it every frame, so it is
// this frame's or the last one's while one shows, whichever runs first in the frame.
std::optional<uint64_t> heldFrame;
const bool kClassStateResets = (engine::StaticState::Add([] { heldFrame.reset(); }), true);

}  // namespace

void SettingsPanel::Fields(engine::FieldVisitor& v) {
    v.Field("inner", inner);
}

void SettingsPanel::Actions(engine::ActionVisitor& v) {
    v.Action("Close", [this] { Close(); });
}

void SettingsPanel::Hold() {
    heldFrame = engine::Time::frameCount();
}

void SettingsPanel::Close() {
    gameObject().SetActive(false);
    Hold();
    engine::KeyCapture::Cancel();  // a key asked for and not given: none
}

bool SettingsPanel::HasKeys() {
    return heldFrame && engine::Time::frameCount() <= *heldFrame + 1;
}

void SettingsPanel::Update() {
    Hold();
    if ((inner && inner->activeInHierarchy()) || engine::KeyCapture::Waiting()) return;
    if (GetKeyDown(Key::Escape) || GetKeyDown(Key::Back) || GetKeyDown(Key::PadB) ||
        GetKeyDown(Key::P) || GetKeyDown(Key::PadStart))
        Close();
}

#include "ui/KeyBinder.h"

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "engine/gfx/Text.h"

GRUMBO_COMPONENT(KeyBinder);

namespace {

unsigned lastAsk = 0;  // counts the requests for a key: the newest one gets it
const bool kClassStateResets = (engine::StaticState::Add([] { lastAsk = 0; }), true);

}  // namespace

void KeyBinder::Fields(engine::FieldVisitor& v) {
    v.Field("pref", pref);
    v.Field("caption", caption);
    v.Field("fallback", fallback);
}

void KeyBinder::Actions(engine::ActionVisitor& v) {
    v.Action("Bind", [this] { Bind(); });
}

void KeyBinder::Bind() {
    engine::KeyCapture::Begin();
    waiting_ = true;
    ask_ = ++lastAsk;
}

std::string KeyBinder::KeyShown() const {
    const int code = engine::GetPref(pref, 0);
    return code != 0 ? engine::Device::Get().KeyName(code) : fallback;
}

void KeyBinder::Update() {
    if (waiting_ && ask_ != lastAsk) waiting_ = false;  // another row asked since
    // A key comes only from a keyboard: the pad's B or the back button give up waiting.
    const bool giveUp = engine::Keyboard::GetKeyDown(engine::Key::PadB) ||
                        engine::Keyboard::GetKeyDown(engine::Key::Back);
    if (waiting_ && giveUp) engine::KeyCapture::Cancel();
    if (waiting_ && !engine::KeyCapture::Waiting()) {
        waiting_ = false;
        if (const auto code = engine::KeyCapture::Take(); code && *code != 0)
            engine::SetPref(pref, *code);
    }
    if (auto* label = gameObject().GetComponentInChildren<engine::Text>())
        label->SetText(caption + ": " + (waiting_ ? "PRESS A KEY" : KeyShown()));
}

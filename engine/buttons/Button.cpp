/*
 * Turns pointer presses and releases into named actions on a game object. An accepted press sets
 * pressed_, flashes the Image and calls onPress; the release clears both and calls onRelease. Both
 * go through CallAction, which has components of the named type list their actions to an
 * ActionFinder until one matches.
 */
#include "engine/buttons/Button.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"

namespace engine {

GRUMBO_COMPONENT(Button);

namespace {

// Keeps the first action of the given name. It holds that name by reference, so the string must
// outlive the finder.
class ActionFinder : public ActionVisitor {
public:
    explicit ActionFinder(const std::string& name) : name_(name) {}
    void Action(const char* name, const std::function<void()>& run) override {
        if (!found && name_ == name) found = run;
    }
    std::function<void()> found;

private:
    const std::string& name_;
};

}  // namespace

void Button::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("onPress", onPress);
    v.Field("onRelease", onRelease);
    v.Field("interactable", interactable);
    v.Field("pressedFlash", pressedFlash);
}

GameObject* Button::Receiver() {
    if (target.handle().IsNull()) return &gameObject();
    return target.get();  // nullptr once the target is gone: no one to call
}

void Button::OnPointerDown() {
    if (pressed_ || !interactable || !enabled || !Engine::Get().CanCall(*this)) return;
    // Set before the action runs, so a second press arriving meanwhile is turned away above.
    pressed_ = true;
    ShowPressed();
    if (GameObject* go = Receiver(); go && !onPress.empty()) CallAction(*go, onPress);
}

void Button::OnPointerUp() {
    // A held button always hears its release, so a walk never sticks on.
    if (!pressed_) return;
    pressed_ = false;
    ShowPressed();
    if (GameObject* go = Receiver(); go && !onRelease.empty()) CallAction(*go, onRelease);
}

void Button::ShowPressed() {
    if (auto* im = GetComponent<Image>()) im->flash = pressed_ ? pressedFlash : 0;
}

bool CallAction(GameObject& go, const std::string& action) {
    // "Player.Jump" splits at the first dot into type "Player" and name "Jump"; with no dot the
    // search is skipped and the call fails with the log line.
    const size_t dot = action.find('.');
    if (dot != std::string::npos) {
        const std::string type = action.substr(0, dot), name = action.substr(dot + 1);
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component& c = *go.components()[i];
            if (c.TypeName() != type) continue;
            ActionFinder finder(name);
            c.Actions(finder);
            if (finder.found) {
                finder.found();
                return true;
            }
        }
    }
    Log::Write("no action '" + action + "' on '" + go.name + "'");
    return false;
}

}  // namespace engine

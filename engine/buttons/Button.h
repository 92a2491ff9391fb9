#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine {

/// An on-screen button over its object's Image: pressing it calls `onPress`, releasing it
/// `onRelease`. Each names an action as "Component.Action" on the `target` object (its
/// own object when unset). Mouse, multi-touch and the input file's button:OBJECT all
/// arrive as OnPointerDown / OnPointerUp.
class Button : public Component, public PointerTarget {
public:
    ObjectRef target;
    std::string onPress;
    std::string onRelease;
    bool interactable = true;
    /// How much lighter its Image shows while held (0 to 1).
    float pressedFlash = 0.45f;

    void OnPointerDown() override;
    void OnPointerUp() override;
    bool pressed() const { return pressed_; }

    void Fields(FieldVisitor& v) override;

private:
    /// The object whose action runs: `target`, or this button's own object when unset.
    GameObject* Receiver();
    void ShowPressed();
    bool pressed_ = false;
};

/// Calls the action "Component.Action" on `go`; false (and a log line) if there is none.
bool CallAction(GameObject& go, const std::string& action);

}  // namespace engine

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Key and gamepad navigation of a group of buttons (a menu, a panel): up and left move the
/// focus to the previous shown button, down and right to the next, both round the ends;
/// Enter or the pad's A presses the focused one. The highlight frames the focus once a
/// navigation key has been used. A group stands still while any of `blockedBy` is shown
/// (a panel over the menu).
class ButtonFocus : public engine::Component {
public:
    std::vector<engine::ObjectRef> buttons;
    engine::ObjectRef highlight;  // an image placed over the focused button
    std::vector<engine::ObjectRef> blockedBy;
    float margin = 0.08f;  // how far the highlight reaches past the button, in units

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    /// The focused button, or nullptr when none is shown.
    engine::GameObject* Focused() const;

private:
    void Move(int step);
    void ShowHighlight(bool on);
    bool Shown(size_t i) const;
    size_t focus_ = 0;
    bool visible_ = false;
};

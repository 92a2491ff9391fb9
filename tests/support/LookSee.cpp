/*
 * Turns button presses into flags and acts on them once per frame. The press and release actions
 * set left_ and right_, and a press also plays the sound and triggers the flower at once. Update
 * then reads both flags to write the label and move the bug.
 */
#include "support/LookSee.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Renderer.h"

namespace testing_support {

GRUMBO_COMPONENT(LookSee);

namespace {
constexpr float kEdgeMargin = 0.25f;  // the bug stops this far inside the field's sides
}  // namespace

void LookSee::Fields(engine::FieldVisitor& v) {
    v.Field("bug", bug);
    v.Field("label", label);
    v.Field("knock", knock);
    v.Field("flower", flower);
    v.Field("speed", speed);
}

// The callbacks capture this, so they must not be called after the component is gone.
void LookSee::Actions(engine::ActionVisitor& v) {
    v.Action("WalkLeft", [this] { WalkLeft(); });
    v.Action("StopLeft", [this] { StopLeft(); });
    v.Action("WalkRight", [this] { WalkRight(); });
    v.Action("StopRight", [this] { StopRight(); });
}

void LookSee::WalkLeft() {
    left_ = true;
    Pressed();
}

void LookSee::WalkRight() {
    right_ = true;
    Pressed();
}

// Runs on each press, even while the other button is held; releases do not come here.
void LookSee::Pressed() {
    if (knock) knock->Play();
    if (flower) flower->SetTrigger("Bloom");
}

void LookSee::Update() {
    ShowHeld();
    Walk();
}

void LookSee::ShowHeld() {
    if (!label) return;
    // The test for both has to come first, or holding both would read as LEFT.
    const char* held = left_ && right_ ? "LEFT + RIGHT"
                       : left_         ? "LEFT"
                       : right_        ? "RIGHT"
                                       : "NONE";
    label->SetText(std::string("HELD: ") + held);
}

void LookSee::Walk() {
    // Both buttons cancel out to 0. The early return then also keeps flipX, so a standing bug goes
    // on facing the way it last walked.
    const int dir = (right_ ? 1 : 0) - (left_ ? 1 : 0);
    if (!bug || dir == 0) return;
    engine::GameObject& go = bug->gameObject();
    engine::Vec3 p = go.position();
    const float edge = engine::Field::kHalfWidth - kEdgeMargin;
    // Scaling by the frame time keeps the speed independent of the frame rate: at 1.5 units per
    // second, a frame of 0.02 s moves the bug 0.03 units. The clamp stops it at the edge.
    p.x = std::clamp(p.x + dir * speed * engine::Time::deltaTime(), -edge, edge);
    go.SetPosition(p);
    bug->flipX = dir < 0;
}

}  // namespace testing_support

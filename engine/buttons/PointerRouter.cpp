/*
 * Finds the button under a pointer and ties the pointer to it in held_ until the pointer lifts.
 * Down sends a press only if no other pointer holds that button, and Up sends the release only if
 * none still does, so two fingers on one button give one press and one release.
 */
#include "engine/buttons/PointerRouter.h"

#include <cmath>

#include "engine/buttons/Button.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ScreenAnchor.h"

namespace engine {

namespace {

bool Contains(const Image& im, Vec2 p, float strip) {
    const GameObject& go = im.gameObject();
    const UiPlace place = PlaceUi(go, im.size, strip);
    const Vec3 s = go.lossyScale();
    // Reaches half the scaled size either side of the centre, edges included; fabs keeps an object
    // mirrored by a negative scale hittable.
    return std::fabs(p.x - place.centre.x) <= place.size.x * std::fabs(s.x) / 2 &&
           std::fabs(p.y - place.centre.y) <= place.size.y * std::fabs(s.y) / 2;
}

}  // namespace

GameObject* ButtonAt(const World& world, Vec2 field, float strip) {
    GameObject* best = nullptr;
    int bestOrder = 0;
    world.ForEachWithComponents([&](GameObject& go) {
        const auto* b = go.GetComponent<Button>();
        const auto* im = go.GetComponent<Image>();
        if (!b || !im || !b->enabled || !b->interactable || go.pendingDestroy() ||
            !go.activeInHierarchy() || !Contains(*im, field, strip))
            return;
        if (!best || im->sortingOrder >= bestOrder) {  // later objects draw on top on a tie
            best = &go;
            bestOrder = im->sortingOrder;
        }
    });
    return best;
}

bool PointerRouter::HeldByOther(int64_t id, const ObjectRef& obj) const {
    for (auto& [other, ref] : held_)
        if (other != id && ref == obj) return true;
    return false;
}

GameObject* PointerRouter::Down(int64_t id, Vec2 field, float strip) {
    Up(id);  // a pointer that never reported its release
    GameObject* go = ButtonAt(Engine::Get().world, field, strip);
    if (!go) return nullptr;
    ObjectRef ref(go);
    const bool first = !HeldByOther(id, ref);
    // Recorded before the press is sent, so code run by the press already finds this pointer in
    // held_.
    held_[id] = ref;
    if (first) PressObject(*go, true);
    return go;
}

void PointerRouter::Up(int64_t id) {
    auto it = held_.find(id);
    if (it == held_.end()) return;
    ObjectRef ref = it->second;
    // Erased before the release is sent, so a nested Up for this pointer does nothing; ref is a
    // copy because the map entry dies here.
    held_.erase(it);
    if (GameObject* go = ref.get(); go && !HeldByOther(id, ref)) PressObject(*go, false);
}

void PointerRouter::ReleaseAll() {
    while (!held_.empty()) Up(held_.begin()->first);
}

}  // namespace engine

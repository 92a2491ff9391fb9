/*
 * Keeps an object's place in the hierarchy and its list of components. World position, rotation
 * and scale are worked out on each call by walking up the parents, while the active state is
 * cached in every object and pushed down when it changes. Relatives are held as handles resolved
 * through the running engine, so a removed one reads as absent. SetActive and AddComponent hand
 * over to the engine, which awakes components. Code that changes active_ or parent_ must call
 * RefreshActive, or the cached flags and kLive go stale.
 */
#include "engine/core/GameObject.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
// Turns v counterclockwise about the z axis and leaves z alone: (1, 0) by 90 degrees gives (0, 1).
// Zero degrees returns v exactly, with no rounding.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

GameObject* GameObject::parent() const {
    return Resolve(parent_);
}

// Scales, then rotates, then moves, and repeats this for each parent. With localScale 2,
// localRotation 90 and localPosition (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then
// (10, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vec3 inParent = localPosition + Rotate(scaled, localRotation);
    const GameObject* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 GameObject::position() const {
    const GameObject* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec3 world) {
    const GameObject* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vec3 rel = Rotate(world - p->position(), -p->rotation());
    Vec3 s = p->lossyScale();
    // Undoes the parent's scale last, the reverse of TransformPoint. For an unrotated parent at x
    // = 10 with scale 2, world x = 14 gives 4 and then a local 2. A zero scale cannot be undone,
    // so that axis becomes 0.
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0,
                     s.z != 0 ? rel.z / s.z : 0};
}

float GameObject::rotation() const {
    const GameObject* p = parent();
    return localRotation + (p ? p->rotation() : 0.f);
}

void GameObject::SetRotation(float worldDegrees) {
    const GameObject* p = parent();
    localRotation = worldDegrees - (p ? p->rotation() : 0.f);
}

Vec3 GameObject::lossyScale() const {
    const GameObject* p = parent();
    if (!p) return localScale;
    Vec3 s = p->lossyScale();
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

void GameObject::SetParent(GameObject* newParent) {
    // Read before parent_ changes and put back at the end, so the object stays where it is in the
    // world. localScale is not adjusted, so its world size follows the new parent.
    Vec3 world = position();
    float rot = rotation();
    if (GameObject* old = parent()) std::erase(old->children_, handle_);
    parent_ = newParent ? newParent->handle_ : ObjectHandle{};
    if (newParent) newParent->children_.push_back(handle_);
    RefreshActive();
    SetPosition(world);
    SetRotation(rot);
}

// Searches depth first: a match deep under the first child wins over a direct child that comes
// later.
GameObject* GameObject::FindChild(const std::string& childName) const {
    for (ObjectHandle h : children_) {
        GameObject* c = Resolve(h);
        if (!c) continue;
        if (c->name == childName) return c;
        if (GameObject* deeper = c->FindChild(childName)) return deeper;
    }
    return nullptr;
}

void GameObject::RefreshActive() {
    const GameObject* p = parent();
    const bool now = active_ && (!p || p->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the children's flags still hold
    // Set before the recursion, because each child reads its parent's cached flag.
    activeInHierarchy_ = now;
    RefreshComponents();
    for (ObjectHandle h : children_)
        if (GameObject* child = Resolve(h)) child->RefreshActive();
}

void GameObject::RefreshComponents() {
    const bool live = activeInHierarchy_ && !pendingDestroy_;
    for (auto& c : components_) c->Set(Component::kLive, live);
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    const bool was = activeInHierarchy_;
    active_ = on;
    RefreshActive();
    // Switching on an object under a hidden parent changes active_ but not the effective state, so
    // the engine is not told.
    if (was != activeInHierarchy_) Engine::Get().OnActiveChanged(*this);
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (GameObject* p = root->parent()) root = p;
    // survivesLoad looks upward, so marking the root keeps the whole tree, siblings included.
    root->persistent_ = true;
}

bool GameObject::survivesLoad() const {
    const GameObject* p = parent();
    return persistent_ || (p && p->survivesLoad());
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const Registry::Entry* e = Registry::Get().Find(typeName);
    if (!e) return nullptr;
    Component* c = Attach(e->make(), &e->type);
    // On an active object, Awake has run before the caller gets the pointer; otherwise it waits
    // for activation.
    if (activeInHierarchy() && !pendingDestroy_) Engine::Get().Awaken(*this);
    return c;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const ComponentType* type) {
    c->owner_ = this;
    c->type_ = type;
    // Set here because RefreshActive returns early while the state is unchanged and would not
    // reach a component added later.
    c->Set(Component::kLive, activeInHierarchy_ && !pendingDestroy_);
    components_.push_back(std::move(c));
    if (components_.size() == 1) Engine::Get().world.NoteComponents(*this);
    // RefreshCalls compares this counter; without the step, the new component would get no
    // per-frame calls until something else changed.
    ++World::changes_;
    return components_.back().get();
}

bool ObjectRef::Bind(GameObject* go) {
    handle_ = go ? go->handle() : ObjectHandle{};
    return go != nullptr;
}

}  // namespace engine

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// Each new slot starts from a fresh generation range, so a handle kept from an earlier
// World (a test case before this one) never matches an object of this one.
uint32_t FreshGeneration() {
    static uint32_t next = 1;
    next += 1u << 12;
    return next;
}
}  // namespace

World::~World() {
    // Components may look at other objects while they die: drop them before any object.
    for (auto& s : slots_)
        if (s.object) s.object->components_.clear();
}

GameObject& World::Create(std::string name) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().generation = FreshGeneration();
    }
    Slot& s = slots_[index];
    ObjectHandle h{index, s.generation};
    byName_[name].push_back(h);
    s.object = std::make_unique<GameObject>(h, nextId_++, std::move(name));
    order_.push_back(h);
    ++live_;
    ++changes_;
    return *s.object;
}

GameObject* World::Get(ObjectHandle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object.get() : nullptr;
}

void World::Destroy(GameObject& go) {
    if (go.pendingDestroy_) return;
    go.pendingDestroy_ = true;
    go.RefreshComponents();
    pending_.push_back(go.handle());
    for (ObjectHandle c : go.children_)
        if (GameObject* child = Get(c)) Destroy(*child);
}

void World::DestroySceneObjects() {
    for (ObjectHandle h : order_) {
        GameObject* go = Get(h);
        if (go && !go->survivesLoad()) Destroy(*go);
    }
}

void World::RemovePending(const std::function<void(GameObject&)>& beforeRemove) {
    if (pending_.empty()) return;
    // Removal can mark more objects (a component's destructor never does, but a
    // system's hook might): loop until nothing is left.
    while (!pending_.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(pending_);
        for (ObjectHandle h : batch) Remove(h, beforeRemove);
    }
    std::erase_if(order_, [this](ObjectHandle h) { return !Alive(h); });
    std::erase_if(withComponents_, [this](ObjectHandle h) { return !Alive(h); });
}

void World::NoteComponents(GameObject& go) {
    // Objects get their components as they are built, so this is nearly always the
    // newest one; one that gets its first component later goes to its creation place.
    auto at = withComponents_.end();
    while (at != withComponents_.begin()) {
        const GameObject* before = Get(*(at - 1));
        if (before && before->id() < go.id()) break;
        --at;
    }
    withComponents_.insert(at, go.handle());
}

std::vector<GameObject*> World::Named(const std::string& name) const {
    std::vector<GameObject*> out;
    auto it = byName_.find(name);
    if (it == byName_.end()) return out;
    for (ObjectHandle h : it->second)
        if (GameObject* go = Get(h); go && go->name == name) out.push_back(go);
    return out;
}

void World::Remove(ObjectHandle h, const std::function<void(GameObject&)>& beforeRemove) {
    GameObject* go = Get(h);
    if (!go) return;
    if (beforeRemove) beforeRemove(*go);
    if (GameObject* p = go->parent()) std::erase(p->children_, h);
    if (auto named = byName_.find(go->name); named != byName_.end()) {
        std::erase(named->second, h);
        if (named->second.empty()) byName_.erase(named);
    }
    Slot& s = slots_[h.index];
    s.object->components_.clear();
    s.object.reset();
    ++s.generation;
    free_.push_back(h.index);
    --live_;
    ++changes_;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (ObjectHandle h : order_) {
        GameObject* go = Get(h);
        if (go && !go->pendingDestroy_ && go->tag == tag && go->activeInHierarchy()) return go;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (ObjectHandle h : order_) {
        GameObject* go = Get(h);
        if (go && !go->pendingDestroy_ && go->tag == tag && go->activeInHierarchy())
            out.push_back(go);
    }
    return out;
}

GameObject* World::Find(const std::string& name) const {
    for (GameObject* go : Named(name))
        if (!go->pendingDestroy_ && go->activeInHierarchy()) return go;
    for (ObjectHandle h : order_) {
        GameObject* go = Get(h);
        if (go && !go->pendingDestroy_ && go->name == name && go->activeInHierarchy()) return go;
    }
    return nullptr;
}

GameObject* World::FindAny(const std::string& name) const {
    for (GameObject* go : Named(name))
        if (!go->pendingDestroy_) return go;
    // An object renamed after its creation is not in the index under its new name.
    for (ObjectHandle h : order_) {
        GameObject* go = Get(h);
        if (go && !go->pendingDestroy_ && go->name == name) return go;
    }
    return nullptr;
}

void World::ForEachWithComponents(const std::function<void(GameObject&)>& fn) const {
    const size_t n = withComponents_.size();
    for (size_t i = 0; i < n; ++i)
        if (GameObject* go = Get(withComponents_[i])) fn(*go);
}

void World::ForEach(const std::function<void(GameObject&)>& fn, bool includeNew) const {
    const size_t n = order_.size();
    for (size_t i = 0; i < (includeNew ? order_.size() : n); ++i)
        if (GameObject* go = Get(order_[i])) fn(*go);
}

}  // namespace engine

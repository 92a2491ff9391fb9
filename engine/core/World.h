#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// Owns every scene object. Objects live in slots addressed by ObjectHandle; a slot's
/// generation moves on when its object is removed, so old handles read as empty.
class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// A new, empty, active root object. Its components are awoken by the caller (Awaken).
    GameObject& Create(std::string name);
    /// Gives out `n` ids without objects: a path's points take the ids they would have as
    /// objects, so the ids of everything made after them do not depend on how points are kept.
    void SkipIds(uint64_t n) { nextId_ += n; }
    GameObject* Get(ObjectHandle h) const;
    bool Alive(ObjectHandle h) const { return Get(h) != nullptr; }

    /// Marks `go` and its tree for removal at the end of the frame.
    void Destroy(GameObject& go);
    /// Whether any object is marked for removal.
    bool HasPending() const { return !pending_.empty(); }
    /// Removes everything marked, in marking order, telling `beforeRemove` of each first.
    void RemovePending(const std::function<void(GameObject&)>& beforeRemove);
    /// Marks every object that does not survive scene loads.
    void DestroySceneObjects();

    /// First active object with `tag`, in creation order, that is not marked for removal.
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    /// First active object called `name`.
    GameObject* Find(const std::string& name) const;
    /// Like Find, but also finds inactive objects.
    GameObject* FindAny(const std::string& name) const;

    /// Calls `fn` for every live object in creation order, including objects created by
    /// `fn` itself only if `includeNew` is set.
    void ForEach(const std::function<void(GameObject&)>& fn, bool includeNew = false) const;
    /// Like ForEach, but only over objects that hold a component: the per-frame walks
    /// (calls, drawing) skip bare objects, however many.
    void ForEachWithComponents(const std::function<void(GameObject&)>& fn) const;
    /// Called when `go` gets its first component.
    void NoteComponents(GameObject& go);
    /// The live objects called `name` (as created) in creation order, marked ones
    /// included; looked up without walking the world.
    std::vector<GameObject*> Named(const std::string& name) const;
    size_t Count() const { return live_; }
    /// Moves on whenever an object or a component is added or removed (in any world), so
    /// a list built from the world knows when to be built again.
    static uint64_t changes() { return changes_; }

private:
    friend class GameObject;
    static inline uint64_t changes_ = 0;
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    void Remove(ObjectHandle h, const std::function<void(GameObject&)>& beforeRemove);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<ObjectHandle> order_;           // creation order; removed entries are compacted out
    std::vector<ObjectHandle> withComponents_;  // the same order, objects with components
    std::unordered_map<std::string, std::vector<ObjectHandle>> byName_;  // names as created
    uint64_t nextId_ = 1;
    std::vector<ObjectHandle> pending_;
    size_t live_ = 0;
};

}  // namespace engine

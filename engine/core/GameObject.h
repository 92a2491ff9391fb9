#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

/// A scene object: name, tag, layer, a transform relative to its parent, an active flag
/// and its components. Objects are owned by the World; keep ObjectRef handles to them.
class GameObject {
public:
    GameObject(ObjectHandle h, uint64_t id, std::string name)
        : name(std::move(name)), handle_(h), id_(id) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ObjectHandle handle() const { return handle_; }
    /// A number no other object of this run has had: 1 for the first object, counting up
    /// in creation order. The trace names objects by it.
    uint64_t id() const { return id_; }

    // Transform. Rotation is in degrees about z; scale multiplies the children's offsets.
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;
    /// Maps a point from this object's local space to the world.
    Vec3 TransformPoint(Vec3 local) const;

    GameObject* parent() const;
    /// Re-parents, keeping the world position; nullptr makes it a root object.
    void SetParent(GameObject* newParent);
    const std::vector<ObjectHandle>& children() const { return children_; }
    /// The direct or deeper child called `childName`, or nullptr.
    GameObject* FindChild(const std::string& childName) const;
    /// Places a "points" list gave this object, in its own space: bare waypoints, kept as
    /// positions rather than as objects of their own (a level has thousands).
    const std::vector<Vec3>& points() const { return points_; }

    bool activeSelf() const { return active_; }
    /// Active, and so is every parent up the tree (kept up to date, not searched).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object and everything under it.
    void SetActive(bool on);
    /// Carries this object (and its tree) into the next scene.
    void DontDestroyOnLoad();
    bool survivesLoad() const;
    /// True from Destroy() until the object is removed at the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a component of a registered type; it is awoken when the object is.
    Component* AddComponent(const std::string& typeName);
    template <class T>
    T* AddComponent();

private:
    friend class World;
    friend class Builder;
    Component* Attach(std::unique_ptr<Component> c, const ComponentType* type);
    /// Recomputes activeInHierarchy_ from the own flag and the parent's, and passes a
    /// change down the tree.
    void RefreshActive();
    /// Tells the components whether the engine may call them (Component::kLive).
    void RefreshComponents();

    ObjectHandle handle_;
    uint64_t id_;
    ObjectHandle parent_;
    std::vector<ObjectHandle> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Vec3> points_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool pendingDestroy_ = false;
};

/// `c` as a T, or nullptr. For a final T a compare of the dynamic type does it, several
/// times cheaper than a dynamic_cast that fails (the frame's drawing asks every component).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<std::remove_cv_t<T>>)
        return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (ObjectHandle h : children_)
        if (GameObject* child = Resolve(h))
            if (T* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
bool Ref<T>::Bind(GameObject* go) {
    T* c = go ? go->GetComponent<T>() : nullptr;
    Set(c);
    return c != nullptr;
}

template <class T>
void Ref<T>::Set(T* c) {
    ptr_ = c;
    handle_ = c ? c->gameObject().handle() : ObjectHandle{};
}

}  // namespace engine

#pragma once
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Component;

bool IsAlive(ObjectHandle h);
GameObject* Resolve(ObjectHandle h);

/// Common part of every stored reference: the referenced object's handle. Data gives a
/// reference as an object name; Bind() picks what the reference points at on that object.
class RefBase {
public:
    virtual ~RefBase() = default;
    /// Points the reference at `go` (or at its component); false if `go` lacks it.
    virtual bool Bind(GameObject* go) = 0;
    ObjectHandle handle() const { return handle_; }
    bool IsSet() const { return IsAlive(handle_); }
    explicit operator bool() const { return IsSet(); }
    void Reset() { handle_ = {}; }

protected:
    ObjectHandle handle_;
};

/// A reference to a scene object that reads as empty once the object is removed.
class ObjectRef final : public RefBase {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* go) { Bind(go); }  // NOLINT: implicit by design
    bool Bind(GameObject* go) override;
    GameObject* get() const { return Resolve(handle_); }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.handle_ == b.handle_;
    }
};

/// A reference to a component of type T that reads as empty once its object is removed.
template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(T* c) { Set(c); }  // NOLINT: implicit by design
    bool Bind(GameObject* go) override;
    T* get() const { return IsAlive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    void Set(T* c);
    T* ptr_ = nullptr;
};

}  // namespace engine

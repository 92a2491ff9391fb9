#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ComponentPool.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

/// What the engine knows of a registered component type: its name as data spells it,
/// and, for each per-frame call the type makes its own, how it calls a row of components
/// of the type in order. Null: the type keeps Component's empty call, which the frame
/// walks skip.
struct ComponentType {
    using CallEach = void (*)(Component* const* row, size_t n);
    std::string name;
    CallEach update = nullptr;
    CallEach frameEnd = nullptr;
};

/// Base of every component. The engine calls the virtual hooks in the frame order of
/// docs/engine.md; a component never outlives its object.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Components of a size lie side by side (ComponentPool), as the frame walks them.
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept {
        ComponentPool::Free(p, size);
    }

    /// When the object first becomes active (at creation for an active object).
    virtual void Awake() {}
    /// Once, before the object's first Update.
    virtual void Start() {}
    /// Every frame while the object is active.
    virtual void Update() {}
    /// At the end of every frame, after drawing; for per-frame reports such as trace events.
    virtual void OnFrameEnd() {}
    /// A trigger contact with `other` began.
    virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
    /// A solid contact with `other` began.
    virtual void OnCollisionEnter2D(GameObject& /*other*/) {}
    /// Declares the data fields; see FieldVisitor.
    virtual void Fields(FieldVisitor& /*v*/) {}
    /// Declares the operations buttons may call.
    virtual void Actions(ActionVisitor& /*v*/) {}

    GameObject& gameObject() const { return *owner_; }
    /// Registered type name, as data spells it.
    const std::string& TypeName() const { return type_->name; }

    /// Runs `r` at once up to its first wait; it then resumes in the routine phase.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Starts a fresh copy of a routine of this component, as the last step of that
    /// routine: the repeating routines of the game end this way rather than looping, so
    /// each round gets a new id and moves to the end of the resume order (docs/engine.md,
    /// "Routines that start afresh"). Taking the member pointer keeps the call out of the
    /// routine's own body, which a compiler would otherwise read as endless recursion.
    template <class C, class... Params, class... Args>
    RoutineId StartAfresh(Routine (C::*routine)(Params...), Args&&... args) {
        return StartRoutine((static_cast<C*>(this)->*routine)(std::forward<Args>(args)...));
    }

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    friend struct RegisterComponent;

    enum State : uint8_t {
        kAwoken = 1,
        kStarted = 2,
        // Its object is active in the hierarchy and not being removed; kept by the object,
        // so the frame walk reads only the component.
        kLive = 4,
    };
    bool Has(State s) const { return state_ & s; }
    void Set(State s, bool on) { state_ = static_cast<uint8_t>(on ? state_ | s : state_ & ~s); }
    /// Whether the frame walks call it: started, enabled, and its object live.
    bool Called() const { return enabled && (state_ & (kStarted | kLive)) == (kStarted | kLive); }
    // Update and OnFrameEnd of each of `row`, components whose type is exactly T, called
    // by name rather than through the vtable, so T's own code can be inlined here.
    template <class T>
    static void UpdateEach(Component* const* row, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (row[i]->Called()) static_cast<T*>(row[i])->T::Update();
    }
    template <class T>
    static void EndFrameEach(Component* const* row, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (row[i]->Called()) static_cast<T*>(row[i])->T::OnFrameEnd();
    }

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;

public:
    /// A disabled component gets no Update or OnFrameEnd; engine components (colliders,
    /// audio players, renderers) also stop working while disabled.
    bool enabled = true;

private:
    // What the frame walk reads sits beside `enabled`, in the component's first bytes
    // with its vtable pointer.
    uint8_t state_ = 0;
};

}  // namespace engine

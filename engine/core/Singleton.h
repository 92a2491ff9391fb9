#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"

namespace engine {

/// The scene-singleton rule for component class T: the first copy to be created becomes
/// `instance`; a later copy removes its own object. `instance` reads as empty once its
/// object has been removed, for example with its scene.
template <class T>
class SceneSingleton {
public:
    static inline Ref<T> instance;

protected:
    /// Call from Awake. True if `self` is (now) the instance.
    bool ClaimInstance(T* self) {
        static const bool registered = (StaticState::Add([] { instance = Ref<T>(); }), true);
        (void)registered;
        if (!instance) {
            instance = Ref<T>(self);
            return true;
        }
        if (instance.get() == self) return true;
        Engine::Get().Destroy(self->gameObject());
        return false;
    }
};

}  // namespace engine

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/GameObject.h"

namespace engine {

/// Maps the type names that data uses to component factories. Each component's source
/// file registers its class with GRUMBO_COMPONENT(Class).
class Registry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    struct Entry {
        Factory make;
        ComponentType type;
    };
    static Registry& Get();
    /// Registers `make` under `name`, with the type's own loops over Update and OnFrameEnd
    /// (null where it has none).
    void Add(const std::string& name, std::type_index type, Factory make,
             ComponentType::CallEach update, ComponentType::CallEach frameEnd);
    /// The entry for `name`, or nullptr if no such type is registered.
    const Entry* Find(const std::string& name) const;
    const std::string* NameOf(std::type_index type) const;

private:
    std::map<std::string, Entry> entries_;
    std::map<std::type_index, const std::string*> names_;
};

template <class T>
struct RegisterComponent {
    explicit RegisterComponent(const char* name) {
        // A member pointer names the class that declares the member: Component's own
        // when neither T nor a base between overrides it.
        ComponentType::CallEach update = nullptr, frameEnd = nullptr;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            update = &Component::UpdateEach<T>;
        if constexpr (!std::is_same_v<decltype(&T::OnFrameEnd), void (Component::*)()>)
            frameEnd = &Component::EndFrameEach<T>;
        Registry::Get().Add(
            name, typeid(T), [] { return std::make_unique<T>(); }, update, frameEnd);
    }
};

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(*Registry::Get().NameOf(typeid(T))));
}

}  // namespace engine

#define GRUMBO_COMPONENT(T) static const ::engine::RegisterComponent<T> grumbo_register_##T(#T)

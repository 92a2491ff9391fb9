#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"

namespace engine {

/// Maps the type names that data uses to component factories. Each component's source
/// file registers its class with GRUMBO_COMPONENT(Class).
class Registry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static Registry& Get();
    void Add(const std::string& name, std::type_index type, Factory f);
    /// The factory for `name`, or nullptr if no such type is registered.
    const Factory* Find(const std::string& name) const;
    /// The registered spelling of `name` (stable storage for Component::TypeName()).
    const std::string* Name(const std::string& name) const;
    const std::string* NameOf(std::type_index type) const;

private:
    std::map<std::string, Factory> factories_;
    std::map<std::type_index, const std::string*> names_;
};

template <class T>
struct RegisterComponent {
    explicit RegisterComponent(const char* name) {
        Registry::Get().Add(name, typeid(T), [] { return std::make_unique<T>(); });
    }
};

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(*Registry::Get().NameOf(typeid(T))));
}

}  // namespace engine

#define GRUMBO_COMPONENT(T) static const ::engine::RegisterComponent<T> grumbo_register_##T(#T)

#include "engine/core/Registry.h"

namespace engine {

Registry& Registry::Get() {
    static Registry r;
    return r;
}

void Registry::Add(const std::string& name, std::type_index type, Factory f) {
    auto [it, fresh] = factories_.emplace(name, std::move(f));
    if (fresh) names_.emplace(type, &it->first);
}

const Registry::Factory* Registry::Find(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

const std::string* Registry::Name(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->first;
}

const std::string* Registry::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? nullptr : it->second;
}

}  // namespace engine

/*
 * Keeps two maps in step, from type name to factory and from C++ type to that name, so components
 * can be created from data or from code.
 */
#include "engine/core/Registry.h"

namespace engine {

// Built on first use, so registrations running during static initialisation find it ready.
Registry& Registry::Get() {
    static Registry r;
    return r;
}

void Registry::Add(const std::string& name, std::type_index type, Factory make,
                   ComponentType::CallEach update, ComponentType::CallEach frameEnd) {
    auto [it, fresh] = entries_.emplace(name, Entry{std::move(make), {name, update, frameEnd}});
    // A repeated name keeps its first entry. The stored pointer stays valid because std::map nodes
    // don't move.
    if (fresh) names_.emplace(type, &it->second.type.name);
}

const Registry::Entry* Registry::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

const std::string* Registry::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? nullptr : it->second;
}

}  // namespace engine

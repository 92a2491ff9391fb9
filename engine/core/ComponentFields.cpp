/*
 * Flattens a description tree, as soon as it is constructed, into copied class, field and string
 * entries, and answers later queries by scanning that list. Entries keep the order of the walk,
 * and the tree itself may be freed afterwards.
 */
#include "engine/core/ComponentFields.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataCheck.h"

namespace engine {

ComponentFields::ComponentFields(const nlohmann::json& tree) {
    Gather(tree);
}

void ComponentFields::Add(const std::string& type, const std::string& field,
                          const nlohmann::json& value) {
    if (value.is_string()) entries_.push_back({type, field, value.get<std::string>()});
    if (value.is_array())
        for (auto& e : value)
            if (e.is_string()) entries_.push_back({type, field, e.get<std::string>()});
}

void ComponentFields::Gather(const nlohmann::json& j) {
    if (j.is_array()) {
        for (auto& e : j) Gather(e);
        return;
    }
    if (!j.is_object()) return;
    if (auto t = j.find("type"); t != j.end() && t->is_string())
        for (auto& [field, value] : j.items()) Add(t->get<std::string>(), field, value);
    // An override names the class by key, not by "type": {"override": {"A": {"f": "x"}}} gives the
    // entry A, f, x. Its values are not descended into, hence the skipped key in the loop below.
    if (auto o = j.find("override"); o != j.end() && o->is_object())
        for (auto& [type, c] : o->items())
            if (c.is_object())
                for (auto& [field, value] : c.items()) Add(type, field, value);
    for (auto& [key, child] : j.items())
        if (key != "override") Gather(child);
}

void ComponentFields::ForEach(const std::string& type, const std::string& field,
                              const std::function<void(const std::string&)>& check) const {
    const bool any = type == kAnyComponent;
    for (const Entry& e : entries_)
        if (e.field == field && (any || e.type == type)) check(e.value);
}

}  // namespace engine

#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

/// The string values a description tree (a scene's objects, a part's, a template) gives to
/// its components, gathered in one walk: in component lists ({"type": T, FIELD: value}) and
/// in template overrides ({"override": {T: {FIELD: value}}}), a list value giving each of
/// its strings. The data's checks ask this short list for one field at a time instead of
/// walking (and, for a packed scene, unpacking) the tree again for each.
class ComponentFields {
public:
    explicit ComponentFields(const nlohmann::json& tree);
    /// Calls `check` with each value of `field` given to class `type` (any class for
    /// kAnyComponent), in the order a walk of the tree meets them.
    void ForEach(const std::string& type, const std::string& field,
                 const std::function<void(const std::string&)>& check) const;

private:
    struct Entry {
        std::string type, field, value;
    };
    void Gather(const nlohmann::json& j);
    void Add(const std::string& type, const std::string& field, const nlohmann::json& value);

    std::vector<Entry> entries_;
};

}  // namespace engine

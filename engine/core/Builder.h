#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Data;
class GameObject;
class RefBase;
class World;

/// Builds object trees from their JSON descriptions (scene files and templates):
/// objects first, then field values, then references by object name, so a field may name
/// an object that is described later. Throws DataError on a bad description.
class Builder {
public:
    Builder(World& world, const Data& data) : world_(world), data_(data) {}

    /// Builds one object description (and its children) under `parent`.
    GameObject& Build(const nlohmann::json& desc, GameObject* parent, const std::string& where);
    /// Reads every field and binds the references; returns the built objects in order.
    std::vector<GameObject*> Finish();

private:
    struct Pending {
        GameObject* object;
        size_t component;
        nlohmann::json fields;
        std::string where;
    };
    nlohmann::json Expand(const nlohmann::json& desc, const std::string& where) const;
    /// The compact form of a path: each x, y pair of the flat list `points` becomes one of
    /// the object's points(), at that local position; a bad one is named "NAME.i" in the
    /// message. Flat, as a list of pairs would take three times the memory as a tree.
    void BuildPoints(GameObject& go, const nlohmann::json& points, const std::string& where);
    void ApplyObjectKeys(GameObject& go, const nlohmann::json& desc, const std::string& where);
    GameObject* Lookup(const std::string& name) const;

    World& world_;
    const Data& data_;
    std::vector<GameObject*> built_;
    std::vector<Pending> pending_;
    std::vector<std::pair<std::string, RefBase*>> refs_;
    std::vector<std::string> refWhere_;
};

}  // namespace engine

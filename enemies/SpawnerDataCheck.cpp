#include "enemies/SpawnerDataCheck.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "enemies/FlyerPathLayout.h"
#include "enemies/FlyerSpawner.h"
#include "engine/core/Data.h"
#include "engine/core/DataCheck.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Registry.h"

GRUMBO_DATA_CHECK(&SpawnerDataCheck::Run);

namespace {

using nlohmann::json;

// A path's points as PathController gathers them: every active object under it, each
// with the active ones under it, and an object's own point list after its children.
size_t PointsUnder(const json& object) {
    size_t n = 0;
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children) {
            auto active = child.find("active");
            if (!child.is_object() || (active != child.end() && *active == false)) continue;
            n += 1 + PointsUnder(child);
        }
    if (auto points = object.find("points"); points != object.end() && points->is_array())
        n += points->size() / 2;
    return n;
}

// Whether `object` or an object under it holds a component of class `type`.
bool Holds(const json& object, const std::string& type) {
    if (!object.is_object()) return false;
    if (auto components = object.find("components");
        components != object.end() && components->is_array())
        for (const json& c : *components)
            if (c.is_object() && c.value("type", json()) == type) return true;
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children)
            if (Holds(child, type)) return true;
    return false;
}

// What one scene's descriptions hold for the check: its paths' points by name (the first
// object of a name, as Find gives it) and its flyer spawners, made from their descriptions.
// Objects made from a template are not looked into: their own spawners check when the
// scene is built, and a path among them makes every path name of the scene unknown here.
struct SceneScan {
    const engine::Data& data;
    std::string file;
    std::map<std::string, size_t> paths;
    std::vector<std::unique_ptr<engine::Component>> spawners;
    bool templatePaths = false;  // a template copy holds a path: names may be missing here

    void Object(const json& object) {
        if (!object.is_object()) return;
        if (auto t = object.find("template"); t != object.end()) {
            const json* made = t->is_string() ? data.Template(t->get<std::string>()) : nullptr;
            json merged = made ? *made : json::object();
            for (auto& [key, value] : object.items())
                if (key != "template" && key != "override") merged[key] = value;
            templatePaths = templatePaths || Holds(merged, "PathController");
            return;
        }
        auto components = object.find("components");
        if (components != object.end() && components->is_array())
            for (const json& c : *components) Component(object, c);
        if (auto children = object.find("children");
            children != object.end() && children->is_array())
            for (const json& child : *children) Object(child);
    }

    void Component(const json& object, const json& c) {
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) return;
        if (*type == "PathController") {
            const std::string name = object.value("name", "");
            if (!paths.contains(name)) paths[name] = PointsUnder(object);
            return;
        }
        const engine::Registry::Entry* entry = engine::Registry::Get().Find(*type);
        if (!entry || !IsSpawner(*type, *entry)) return;
        std::unique_ptr<engine::Component> made = entry->make();
        const std::string where =
            file + ": " + object.value("name", "") + ": " + type->get<std::string>();
        engine::JsonFieldReader reader(c, where, data, [](const std::string&, engine::RefBase&) {});
        engine::GuardJson(where, [&] { made->Fields(reader); });
        spawners.push_back(std::move(made));
    }

    // Whether components of `type` are flyer spawners, found once per type.
    static bool IsSpawner(const std::string& type, const engine::Registry::Entry& entry) {
        static std::map<std::string, bool> known;
        auto it = known.find(type);
        if (it == known.end())
            it = known.emplace(type, dynamic_cast<FlyerSpawner*>(entry.make().get()) != nullptr)
                     .first;
        return it->second;
    }
};

}  // namespace

void SpawnerDataCheck::Run(const engine::Data& data) {
    for (int n : data.SceneNumbers()) {
        SceneScan scan{
            data,
            (data.folder() / "scenes" / ("scene" + std::to_string(n) + ".json")).string(),
            {},
            {},
            false};
        data.ForEachObject(n, [&](const json& object) { scan.Object(object); });
        const FlyerSpawner::PathPoints points = [&](const std::string& name) {
            auto it = scan.paths.find(name);
            if (it != scan.paths.end()) return std::optional<size_t>(it->second);
            // Unknown here: taken as long enough, and looked at when the scene is built.
            if (scan.templatePaths) return std::optional<size_t>(flyer_paths::kMinPoints);
            return std::optional<size_t>();
        };
        for (const auto& spawner : scan.spawners)
            static_cast<const FlyerSpawner&>(*spawner).CheckTemplates(points, n);
    }
}

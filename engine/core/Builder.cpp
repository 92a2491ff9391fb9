/*
 * Turns JSON object descriptions into GameObjects in two phases. Build creates an object, links it
 * to its parent, attaches its components and descends into the children, but only queues the
 * component fields. Finish, called once the Build calls are done, reads those fields and then
 * connects the references they name, so a component can refer to an object described later. The
 * checks throw DataError with a path that grows with the nesting.
 */
#include "engine/core/Builder.h"

#include "engine/core/Data.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

using nlohmann::json;

namespace {

const char* const kObjectKeys[] = {"name",     "tag",      "layer",    "position",
                                   "rotation", "scale",    "active",   "components",
                                   "children", "template", "override", "points"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

Vec3 ToVec3(const json& j, const std::string& where, const char* key) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3 || !j[0].is_number() || !j[1].is_number() ||
        (j.size() == 3 && !j[2].is_number()))
        throw DataError(where + ": '" + key + "' must be [x, y] or [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.f};
}

}  // namespace

// The template is itself expanded first, so templates can build on one another. Keys of `desc`
// then replace whole values: a description with its own 'components' list drops the template's
// list. Overrides come last and patch whichever list is left.
json Builder::Expand(const json& desc, const std::string& where) const {
    if (!desc.is_object()) throw DataError(where + ": an object description must be a JSON object");
    auto t = desc.find("template");
    if (t == desc.end()) return desc;
    if (!t->is_string() || !data_.Template(t->get<std::string>()))
        throw DataError(where + ": unknown template " + t->dump());
    json merged = Expand(*data_.Template(t->get<std::string>()), where);
    for (auto& [key, value] : desc.items())
        if (key != "template" && key != "override") merged[key] = value;
    if (auto o = desc.find("override"); o != desc.end()) {
        if (!o->is_object()) throw DataError(where + ": 'override' must map types to fields");
        for (auto& [type, fields] : o->items()) {
            bool found = false;
            for (auto& c : merged["components"])
                if (c.value("type", "") == type) {
                    // Fields not named in the override keep their values: {a: 1, b: 2} updated
                    // with {b: 5} gives {a: 1, b: 5}. The loop runs on after a match, so several
                    // components of one type all get the change.
                    c.update(fields);
                    found = true;
                }
            if (!found) throw DataError(where + ": override for missing component " + type);
        }
    }
    return merged;
}

void Builder::ApplyObjectKeys(GameObject& go, const json& d, const std::string& where) {
    // Unknown keys are refused before anything is assigned. Keys such as 'components' and
    // 'children' pass here but are read by Build.
    for (auto& [key, value] : d.items())
        if (!IsObjectKey(key)) throw DataError(where + ": unknown object key '" + key + "'");
    if (auto it = d.find("tag"); it != d.end()) {
        if (!it->is_string()) throw DataError(where + ": 'tag' must be a string");
        go.tag = it->get<std::string>();
    }
    if (auto it = d.find("layer"); it != d.end()) {
        // A value that Int32Of cannot convert becomes -1, so it ends in the same range error as a
        // number outside 0 to 31.
        int layer =
            it->is_string() ? data_.Layer(it->get<std::string>()) : Int32Of(*it).value_or(-1);
        if (layer < 0 || layer > 31) throw DataError(where + ": unknown layer " + it->dump());
        go.layer = layer;
    }
    if (auto it = d.find("position"); it != d.end())
        go.localPosition = ToVec3(*it, where, "position");
    if (auto it = d.find("rotation"); it != d.end()) {
        if (!it->is_number()) throw DataError(where + ": 'rotation' must be degrees");
        go.localRotation = it->get<float>();
    }
    if (auto it = d.find("scale"); it != d.end()) go.localScale = ToVec3(*it, where, "scale");
    if (auto it = d.find("active"); it != d.end()) {
        if (!it->is_boolean()) throw DataError(where + ": 'active' must be true or false");
        go.active_ = it->get<bool>();
    }
}

GameObject& Builder::Build(const json& rawDesc, GameObject* parent, const std::string& where) {
    if (!rawDesc.is_object())
        throw DataError(where + ": an object description must be a JSON object");
    // Only a template makes a new description; any other is read where it stands.
    const json merged = rawDesc.contains("template") ? Expand(rawDesc, where) : json();
    // Null can stand for "no template" because Expand returns an object whenever it returns.
    const json& d = merged.is_null() ? rawDesc : merged;
    if (auto n = d.find("name"); n != d.end() && !n->is_string())
        throw DataError(where + ": 'name' must be a string");
    std::string name = d.value("name", "Object");
    const std::string here = where + "/" + name;
    GameObject& go = world_.Create(name);
    // Creation order matters: Lookup takes the first entry's id as the start of this build.
    built_.push_back(&go);
    if (parent) {
        go.parent_ = parent->handle();
        parent->children_.push_back(go.handle());
    }
    ApplyObjectKeys(go, d, here);
    // Must be settled before the children are built, since each child reads its parent's value
    // here: under an inactive parent, a child with 'active' true still gets false.
    go.activeInHierarchy_ = go.active_ && (!parent || parent->activeInHierarchy_);
    if (auto comps = d.find("components"); comps != d.end()) {
        if (!comps->is_array()) throw DataError(here + ": 'components' must be a list");
        for (auto& c : *comps) {
            std::string type = c.is_object() ? c.value("type", "") : "";
            const Registry::Entry* e = Registry::Get().Find(type);
            if (!e) throw DataError(here + ": unknown component type '" + type + "'");
            go.Attach(e->make(), &e->type);
            // The fields wait for Finish because they may name objects that do not exist yet. The
            // index is that of the component just attached, and the path reads like
            // "level/Player:Mover".
            pending_.push_back({&go, go.components_.size() - 1, c, here + ":" + type});
        }
    }
    if (auto kids = d.find("children"); kids != d.end()) {
        if (!kids->is_array()) throw DataError(here + ": 'children' must be a list");
        for (auto& k : *kids) Build(k, &go, here);
    }
    if (auto points = d.find("points"); points != d.end()) BuildPoints(go, *points, here);
    return go;
}

void Builder::BuildPoints(GameObject& go, const json& points, const std::string& where) {
    if (!points.is_array() || points.size() % 2 != 0)
        throw DataError(where + ": 'points' must be a flat list x0, y0, x1, y1, ...");
    go.points_.reserve(points.size() / 2);
    for (size_t i = 0; i < points.size(); i += 2) {
        // Errors count points, not numbers: a bad value at index 5 is reported as point 2.
        if (!points[i].is_number() || !points[i + 1].is_number())
            throw DataError(where + "/" + go.name + "." + std::to_string(i / 2) +
                            ": 'points' must be a flat list of numbers");
        go.points_.push_back({points[i].get<float>(), points[i + 1].get<float>(), 0});
    }
    // Points are stored inside the object instead of being created through the world, yet SkipIds
    // is still told one for each pair.
    world_.SkipIds(points.size() / 2);
}

GameObject* Builder::Lookup(const std::string& name) const {
    // What this build made comes first; it was created after everything else.
    const std::vector<GameObject*> named = world_.Named(name);
    // With nothing built, the maximum id sends the search on to the whole world. Otherwise, if the
    // build began at id 40 and the name belongs to ids 12 and 43, the object with id 43 wins.
    const uint64_t firstId = built_.empty() ? UINT64_MAX : built_.front()->id();
    for (GameObject* go : named)
        if (go->id() >= firstId) return go;
    return world_.FindAny(name);
}

std::vector<GameObject*> Builder::Finish() {
    // The reader hands each reference to the callback, which keeps its address inside the
    // component. Components must therefore stay in place until the binding loop below has run.
    for (Pending& p : pending_) {
        JsonFieldReader reader(p.fields, p.where, data_, [&](const std::string& name, RefBase& r) {
            refs_.emplace_back(name, &r);
            refWhere_.push_back(p.where);
        });
        p.object->components_[p.component]->Fields(reader);
        reader.CheckAllUsed();
    }
    // refs_ and refWhere_ are filled together, so index i gives a reference and the path of the
    // component that holds it.
    for (size_t i = 0; i < refs_.size(); ++i) {
        auto& [name, ref] = refs_[i];
        if (!ref->Bind(Lookup(name)))
            throw DataError(refWhere_[i] + ": no object '" + name +
                            "' with the component it needs");
    }
    // Emptying the queues keeps a later build from reading these fields or binding these
    // references again. The caller receives the objects in creation order, each parent ahead of
    // its children.
    pending_.clear();
    refs_.clear();
    refWhere_.clear();
    return std::move(built_);
}

}  // namespace engine

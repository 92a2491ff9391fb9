/*
 * Checks JSON values strictly while copying them into a component's fields, and writes fields back
 * out as JSON. Each read goes through Take, which finds the key and records it. An absent key
 * leaves the field as it was, so defaults survive, and a wrong value ends in Fail, which throws
 * with the place and the field's name. After the last field, CheckAllUsed compares the recorded
 * keys with those of the object. References are not looked up while reading; the deferral callback
 * receives them.
 */
#include "engine/core/JsonFields.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Data.h"
#include "engine/core/GameObject.h"

namespace engine {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& obj, std::string where, const Data& data, Defer defer)
    : obj_(obj), where_(std::move(where)), data_(data), defer_(std::move(defer)) {}

// The result points into obj_ and is null for an absent key. Recording the key here is what lets
// CheckAllUsed catch a misspelt one, such as "sped" for "speed".
const json* JsonFieldReader::Take(const char* name) {
    auto it = obj_.find(name);
    if (it == obj_.end()) return nullptr;
    used_.insert(name);
    return &*it;
}

void JsonFieldReader::Fail(const char* name, const char* expected) const {
    throw DataError(where_ + ": field '" + name + "' must be " + expected);
}

// Call it after the last Field call; any earlier, keys whose fields are still to be visited would
// count as unknown.
void JsonFieldReader::CheckAllUsed() const {
    for (auto& [key, value] : obj_.items())
        if (key != "type" && !used_.count(key))
            throw DataError(where_ + ": unknown field '" + key + "'");
}

float JsonFieldReader::ToFloat(const char* name, const json& j) const {
    if (!j.is_number()) Fail(name, "a number");
    return j.get<float>();
}

// Two numbers leave z at 0: [3, 4] becomes (3, 4, 0).
Vec3 JsonFieldReader::ToVec3(const char* name, const json& j) const {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(name, "[x, y] or [x, y, z]");
    return {ToFloat(name, j[0]), ToFloat(name, j[1]), j.size() == 3 ? ToFloat(name, j[2]) : 0.f};
}

// A layer is a bit position in a 32-bit LayerMask, hence the limit of 31. A number that does not
// fit an int becomes -1 and fails the same test.
int JsonFieldReader::ToLayer(const char* name, const json& j) const {
    int layer = j.is_string() ? data_.Layer(j.get<std::string>()) : Int32Of(j).value_or(-1);
    if (layer < 0 || layer > 31) Fail(name, "a layer name from layers.json or 0 to 31");
    return layer;
}

void JsonFieldReader::Field(const char* name, bool& v) {
    if (const json* j = Take(name)) {
        if (!j->is_boolean()) Fail(name, "true or false");
        v = j->get<bool>();
    }
}

void JsonFieldReader::Field(const char* name, int& v) {
    if (const json* j = Take(name)) {
        std::optional<int> n = Int32Of(*j);
        if (!n) Fail(name, "an integer of 32 bits");
        v = *n;
    }
}

void JsonFieldReader::Field(const char* name, float& v) {
    if (const json* j = Take(name)) v = ToFloat(name, *j);
}

void JsonFieldReader::Field(const char* name, std::string& v) {
    if (const json* j = Take(name)) {
        if (!j->is_string()) Fail(name, "a string");
        v = j->get<std::string>();
    }
}

void JsonFieldReader::Field(const char* name, Vec2& v) {
    // Goes through ToVec3, so a third number is accepted and checked, then dropped.
    if (const json* j = Take(name)) v = ToVec3(name, *j).xy();
}

void JsonFieldReader::Field(const char* name, Vec3& v) {
    if (const json* j = Take(name)) v = ToVec3(name, *j);
}

void JsonFieldReader::Field(const char* name, Color& v) {
    if (const json* j = Take(name)) {
        if (!j->is_array() || (j->size() != 3 && j->size() != 4)) Fail(name, "[r, g, b(, a)]");
        v = {ToFloat(name, (*j)[0]), ToFloat(name, (*j)[1]), ToFloat(name, (*j)[2]),
             j->size() == 4 ? ToFloat(name, (*j)[3]) : 1.f};
    }
}

void JsonFieldReader::Field(const char* name, LayerMask& v) {
    if (const json* j = Take(name)) {
        // A bare number is the mask itself, not a layer: 5 (binary 101) selects layers 0 and 2,
        // just as the list [0, 2] does. Parsed negative numbers and fractions are not stored as
        // unsigned, so they reach the list test and fail.
        if (j->is_number_unsigned()) {
            const uint64_t bits = j->get<uint64_t>();
            // Compared at 64 bits, because the cast below would silently cut off the high bits.
            if (bits > UINT32_MAX) Fail(name, "a bit mask of 32 bits");
            v.bits = static_cast<uint32_t>(bits);
            return;
        }
        if (!j->is_array()) Fail(name, "a list of layers or a bit mask");
        v.bits = 0;
        for (auto& e : *j) v.bits |= 1u << ToLayer(name, e);
    }
}

void JsonFieldReader::Field(const char* name, TemplateRef& v) {
    if (const json* j = Take(name)) {
        if (!j->is_string() || !data_.Template(j->get<std::string>()))
            Fail(name, "the name of a template in data/templates");
        v.name = j->get<std::string>();
    }
}

void JsonFieldReader::Field(const char* name, RefBase& v) {
    if (const json* j = Take(name)) {
        // An explicit null counts as a used key and leaves the reference as it was.
        if (j->is_null()) return;
        if (!j->is_string()) Fail(name, "an object name or null");
        // The callback gets the reference itself, not a copy, so `v` must stay at its address
        // until it is bound.
        defer_(j->get<std::string>(), v);
    }
}

void JsonFieldReader::Field(const char* name, std::vector<int>& v) {
    if (const json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "a list of integers");
        // A given list replaces the default entries instead of adding to them, and [] leaves the
        // field empty.
        v.clear();
        for (auto& e : *j) {
            std::optional<int> n = Int32Of(e);
            if (!n) Fail(name, "a list of integers of 32 bits");
            v.push_back(*n);
        }
    }
}

void JsonFieldReader::Field(const char* name, std::vector<float>& v) {
    if (const json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "a list of numbers");
        v.clear();
        for (auto& e : *j) v.push_back(ToFloat(name, e));
    }
}

void JsonFieldReader::Field(const char* name, std::vector<std::string>& v) {
    if (const json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "a list of strings");
        v.clear();
        for (auto& e : *j) {
            if (!e.is_string()) Fail(name, "a list of strings");
            v.push_back(e.get<std::string>());
        }
    }
}

void JsonFieldReader::Field(const char* name, std::vector<Vec3>& v) {
    if (const json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "a list of points");
        v.clear();
        for (auto& e : *j) v.push_back(ToVec3(name, e));
    }
}

void JsonFieldReader::Field(const char* name, RefList& v) {
    if (const json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "a list of object names");
        v.Reset(j->size());  // sized once: the deferred bindings keep its elements' places
        for (size_t i = 0; i < j->size(); ++i) {
            // Unlike a single reference, an entry here may not be null.
            if (!(*j)[i].is_string()) Fail(name, "a list of object names");
            defer_((*j)[i].get<std::string>(), v.at(i));
        }
    }
}

void JsonFieldReader::Field(const char* name, std::vector<TemplateRef>& v) {
    if (const json* j = Take(name)) {
        if (!j->is_array()) Fail(name, "a list of template names");
        v.clear();
        for (auto& e : *j) {
            if (!e.is_string() || !data_.Template(e.get<std::string>()))
                Fail(name, "a list of template names");
            v.push_back({e.get<std::string>()});
        }
    }
}

void JsonFieldWriter::Field(const char* name, RefBase& v) {
    // A handle whose object has been removed resolves to nullptr and is written as JSON null.
    GameObject* go = Resolve(v.handle());
    out[name] = go ? nlohmann::ordered_json(go->name) : nlohmann::ordered_json();
}

void JsonFieldWriter::Field(const char* name, std::vector<Vec3>& v) {
    // Starting from array() makes an empty list come out as [] rather than null.
    auto a = nlohmann::ordered_json::array();
    for (Vec3 p : v) a.push_back({p.x, p.y, p.z});
    out[name] = a;
}

void JsonFieldWriter::Field(const char* name, RefList& v) {
    auto a = nlohmann::ordered_json::array();
    for (size_t i = 0; i < v.size(); ++i) {
        GameObject* go = Resolve(v.at(i).handle());
        // A missing object still fills its place with null, so later entries keep their index.
        a.push_back(go ? nlohmann::ordered_json(go->name) : nullptr);
    }
    out[name] = a;
}

void JsonFieldWriter::Field(const char* name, std::vector<TemplateRef>& v) {
    auto a = nlohmann::ordered_json::array();
    for (auto& t : v) a.push_back(t.name);
    out[name] = a;
}

}  // namespace engine

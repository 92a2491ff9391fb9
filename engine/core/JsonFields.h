/*
 * Two visitors carry a component's fields between JSON and memory, one Field overload per
 * supported type, so the same sequence of Field calls can load or save. The reader is built for
 * one JSON object, visited with each field, and then asked to CheckAllUsed. The writer collects
 * its result in `out`, which is complete after the last field. A new field type needs an overload
 * in both.
 */
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Data;

/// Reads a component's fields from its JSON description. References are handed to
/// `defer` (name, reference) and bound once the whole scene or template exists.
class JsonFieldReader final : public FieldVisitor {
public:
    using Defer = std::function<void(const std::string&, RefBase&)>;
    // `obj` and `data` are kept by reference and must outlive the reader; `where` opens each error
    // message.
    JsonFieldReader(const nlohmann::json& obj, std::string where, const Data& data, Defer defer);
    /// Throws DataError if the description holds a key no field declared.
    void CheckAllUsed() const;

    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vec2& v) override;
    void Field(const char* name, Vec3& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, LayerMask& v) override;
    void Field(const char* name, TemplateRef& v) override;
    void Field(const char* name, RefBase& v) override;
    void Field(const char* name, std::vector<int>& v) override;
    void Field(const char* name, std::vector<float>& v) override;
    void Field(const char* name, std::vector<std::string>& v) override;
    void Field(const char* name, std::vector<Vec3>& v) override;
    void Field(const char* name, std::vector<TemplateRef>& v) override;
    // The list must not be resized between this call and the deferred binding, which still refers
    // to its elements.
    void Field(const char* name, RefList& v) override;
    using FieldVisitor::Field;

private:
    const nlohmann::json* Take(const char* name);
    // Throws and never returns, so callers go on after a failed check's `if` knowing the value is
    // valid.
    [[noreturn]] void Fail(const char* name, const char* expected) const;
    Vec3 ToVec3(const char* name, const nlohmann::json& j) const;
    float ToFloat(const char* name, const nlohmann::json& j) const;
    int ToLayer(const char* name, const nlohmann::json& j) const;

    const nlohmann::json& obj_;
    std::string where_;
    const Data& data_;
    Defer defer_;
    // The keys Take has found so far, for CheckAllUsed.
    std::set<std::string> used_;
};

/// Writes a component's fields as a JSON object (references as object names).
class JsonFieldWriter final : public FieldVisitor {
public:
    // Starts as an object, so a component without fields gives {} and not null. Keys keep the
    // order of the Field calls.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();

    // The writer only reads `v`; the parameter is non-const because the interface is shared with
    // the reader.
    void Field(const char* name, bool& v) override { out[name] = v; }
    void Field(const char* name, int& v) override { out[name] = v; }
    void Field(const char* name, float& v) override { out[name] = v; }
    void Field(const char* name, std::string& v) override { out[name] = v; }
    void Field(const char* name, Vec2& v) override { out[name] = {v.x, v.y}; }
    void Field(const char* name, Vec3& v) override { out[name] = {v.x, v.y, v.z}; }
    void Field(const char* name, Color& v) override { out[name] = {v.r, v.g, v.b, v.a}; }
    // Layer names are not restored: a mask read from layers 0 and 2 is written as 5, which the
    // reader accepts too.
    void Field(const char* name, LayerMask& v) override { out[name] = v.bits; }
    void Field(const char* name, TemplateRef& v) override { out[name] = v.name; }
    void Field(const char* name, RefBase& v) override;
    void Field(const char* name, std::vector<int>& v) override { out[name] = v; }
    void Field(const char* name, std::vector<float>& v) override { out[name] = v; }
    void Field(const char* name, std::vector<std::string>& v) override { out[name] = v; }
    void Field(const char* name, std::vector<Vec3>& v) override;
    void Field(const char* name, std::vector<TemplateRef>& v) override;
    void Field(const char* name, RefList& v) override;
    using FieldVisitor::Field;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

/// Names an object template in data/templates; instantiated with Instantiate().
struct TemplateRef {
    std::string name;
    bool IsSet() const { return !name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

/// A set of physics layers, bit n for layer n. Data gives it as a list of layer names or
/// numbers, or as a plain integer.
struct LayerMask {
    uint32_t bits = 0;
    bool Has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u); }
    friend bool operator==(LayerMask, LayerMask) = default;
};

/// The one place a component names its data fields. Scene loading, template copies and
/// the trace all walk a component through this interface, so no class has a parser.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, LayerMask& v) = 0;
    virtual void Field(const char* name, TemplateRef& v) = 0;
    virtual void Field(const char* name, RefBase& v) = 0;
    virtual void Field(const char* name, std::vector<int>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void Field(const char* name, std::vector<Vec3>& v) = 0;
    virtual void Field(const char* name, std::vector<ObjectRef>& v) = 0;
    virtual void Field(const char* name, std::vector<TemplateRef>& v) = 0;
};

/// Operations a component offers to buttons and other data-driven callers.
class ActionVisitor {
public:
    virtual ~ActionVisitor() = default;
    virtual void Action(const char* name, const std::function<void()>& run) = 0;
};

}  // namespace engine

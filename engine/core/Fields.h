#pragma once
#include <cstddef>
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

/// A list of references seen through its elements, so that one visitor call serves lists
/// of object references and of component references of any type.
class RefList {
public:
    virtual ~RefList() = default;
    virtual size_t size() const = 0;
    /// Makes the list `n` empty references long.
    virtual void Reset(size_t n) = 0;
    virtual RefBase& at(size_t i) = 0;
};

template <class R>
class RefListOf final : public RefList {
public:
    explicit RefListOf(std::vector<R>& v) : v_(v) {}
    size_t size() const override { return v_.size(); }
    void Reset(size_t n) override { v_.assign(n, R{}); }
    RefBase& at(size_t i) override { return v_[i]; }

private:
    std::vector<R>& v_;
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
    virtual void Field(const char* name, std::vector<TemplateRef>& v) = 0;
    /// Lists of references; data gives them as lists of object names.
    virtual void Field(const char* name, RefList& v) = 0;
    void Field(const char* name, std::vector<ObjectRef>& v) {
        RefListOf<ObjectRef> list(v);
        Field(name, static_cast<RefList&>(list));
    }
    template <class T>
    void Field(const char* name, std::vector<Ref<T>>& v) {
        RefListOf<Ref<T>> list(v);
        Field(name, static_cast<RefList&>(list));
    }
};

/// Operations a component offers to buttons and other data-driven callers.
class ActionVisitor {
public:
    virtual ~ActionVisitor() = default;
    virtual void Action(const char* name, const std::function<void()>& run) = 0;
};

}  // namespace engine

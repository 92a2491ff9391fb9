#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// Environment variables set for a scope: each Set keeps the old value (or its absence)
/// and the destructor puts them all back, last set first.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    /// `value` nullptr unsets the variable.
    void Set(const char* name, const char* value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support

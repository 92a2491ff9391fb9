/*
 * Changes variables of the whole process and undoes the changes from the list in saved_.
 */
#include "support/ScopedEnv.h"

#include <cstdlib>

namespace testing_support {

ScopedEnv::~ScopedEnv() {
    // Backwards, so a variable set twice ends with its first saved value.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        it->second ? setenv(it->first.c_str(), it->second->c_str(), 1)
                   : unsetenv(it->first.c_str());
}

void ScopedEnv::Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // Copies the old text before setenv, which may invalidate the pointer from getenv.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name, value, 1) : unsetenv(name);
}

}  // namespace testing_support

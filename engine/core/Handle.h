#pragma once
#include <cstdint>

namespace engine {

/// Names a scene object by slot index and generation. A handle whose object has been
/// removed reads as empty: the slot's generation moved on.
struct ObjectHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsNull() const { return index == UINT32_MAX; }
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace engine

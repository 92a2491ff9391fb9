#pragma once
#include <cstddef>

namespace engine {

/// Where components live. Components of one size share blocks of equal slots, side by
/// side, instead of lying among their objects, names and lists wherever the heap put
/// them; the frame's walks over components then read neighbouring memory. Component's
/// own operator new and delete use it, so game code allocates as it always does.
class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine

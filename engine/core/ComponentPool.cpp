#include "engine/core/ComponentPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

// A sanitizer build keeps the plain heap, so it still finds a use of a removed component.
#if defined(__SANITIZE_ADDRESS__)
#define GRUMBO_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRUMBO_PLAIN_HEAP 1
#endif
#endif

namespace engine {

#ifdef GRUMBO_PLAIN_HEAP

void* ComponentPool::Allocate(std::size_t size) {
    return ::operator new(size);
}

void ComponentPool::Free(void* p, std::size_t /*size*/) noexcept {
    ::operator delete(p);
}

#else

namespace {

constexpr std::size_t kStep = 8;       // slot sizes go up in steps of 8 bytes
constexpr std::size_t kLargest = 512;  // larger components come from the plain heap
constexpr std::size_t kBlockBytes = 8 * 1024;

/// Slots of one size: freed slots are reused first (newest first), then the current
/// block is cut further, then a new block is taken. Blocks are kept for reuse.
class SizeClass {
public:
    void* Take(std::size_t slot) {
        if (free_) return std::exchange(free_, free_->next);
        if (left_ < slot) {
            // Left unfilled: a page is only taken up once a component is put there.
            blocks_.push_back(std::make_unique_for_overwrite<Block>());
            cut_ = blocks_.back()->bytes;
            left_ = kBlockBytes;
        }
        void* p = cut_;
        cut_ += slot;
        left_ -= slot;
        return p;
    }
    void Give(void* p) { free_ = ::new (p) FreeSlot{free_}; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    // A slot's size is a multiple of 8 and of its type's alignment, so slots cut from a
    // block aligned to a cache line are aligned for what they hold.
    struct Block {
        alignas(64) std::byte bytes[kBlockBytes];
    };
    std::vector<std::unique_ptr<Block> > blocks_;
    FreeSlot* free_ = nullptr;
    std::byte* cut_ = nullptr;
    std::size_t left_ = 0;
};

struct Pools {
    std::mutex mutex;  // the game makes components on one thread; tests need not
    std::array<SizeClass, kLargest / kStep> classes;
};

/// Never destroyed: a component held by a static object may be freed after every other
/// static is gone.
Pools& ThePools() {
    static Pools* pools = new Pools;
    return *pools;
}

std::size_t SlotSize(std::size_t size) {
    return (size + kStep - 1) / kStep * kStep;
}

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t slot = SlotSize(size);
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    return pools.classes[slot / kStep - 1].Take(slot);
}

void ComponentPool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kLargest) return ::operator delete(p);
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    pools.classes[SlotSize(size) / kStep - 1].Give(p);
}

#endif

}  // namespace engine

#pragma once

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// The system libraries SDL loads and unloads for a window (D-Bus, X11, GL drivers) leave
// allocations that LeakSanitizer cannot trace to their owner once unloaded; they are not
// the game's. Allocations made while one of these lives are not reported.
#ifdef __SANITIZE_ADDRESS__
struct IgnoreLeaks {
    IgnoreLeaks() { __lsan_disable(); }
    ~IgnoreLeaks() { __lsan_enable(); }
    IgnoreLeaks(const IgnoreLeaks&) = delete;
    IgnoreLeaks& operator=(const IgnoreLeaks&) = delete;
};
#else
struct IgnoreLeaks {};
#endif

}  // namespace testing_support

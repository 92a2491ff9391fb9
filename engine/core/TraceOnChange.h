#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Trace.h"

namespace engine {

/// A trace event that a component writes at the end of each frame in which one of its
/// values changed, and at the first frame. Keep one as a member, named once with its keys,
/// and hand it the values from OnFrameEnd:
///
///     engine::TraceOnChange<float, int> report_{"ape", {"y", "pose"}};
///     void OnFrameEnd() override { report_.Write(CurrPosY(), spriteCurr); }
///
/// Values compare with ==. Floating-point values are written as numbers, bools as bools,
/// other integers as integers and anything else as a string. The event name and keys are
/// kept as views: pass string literals.
template <class... Values>
class TraceOnChange {
public:
    TraceOnChange(std::string_view ev, std::array<std::string_view, sizeof...(Values)> keys)
        : ev_(ev), keys_(keys) {}

    /// Writes the event with `now`, in the order of the keys, unless the last event written
    /// had the same values.
    void Write(const Values&... now) {
        if (written_ && last_ == std::tie(now...)) return;
        written_ = true;
        last_ = std::tuple<Values...>(now...);
        Trace::Event event = TraceEvent(ev_);
        std::size_t key = 0;
        (Add(event, keys_[key++], now), ...);
    }

private:
    template <class V>
    static void Add(Trace::Event& event, std::string_view key, const V& v) {
        if constexpr (std::is_same_v<V, bool>)
            event.Bool(key, v);
        else if constexpr (std::is_floating_point_v<V>)
            event.Num(key, v);
        else if constexpr (std::is_integral_v<V>)
            event.Int(key, v);
        else
            event.Str(key, v);
    }

    std::string_view ev_;
    std::array<std::string_view, sizeof...(Values)> keys_;
    bool written_ = false;
    std::tuple<Values...> last_{};
};

}  // namespace engine

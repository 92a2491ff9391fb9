#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

/// The five flyer kinds, in the order of every per-kind array: ScoreManager's live counts
/// and limits, the level table's columns, the spawners' and the flyers' kind tables.
enum class FlyerKind : uint8_t { Bee1, Bee2, Bee3, Bee4, Butter };
inline constexpr size_t kFlyerKinds = 5;
/// The kinds whose speed the level table sets: the four bee kinds, first in the order.
inline constexpr size_t kBeeKinds = 4;
/// The caterpillars' rows 1 to 3, each with its own live count and limit.
inline constexpr size_t kCatterRows = 3;

/// One value per flyer kind, indexed by `Index(kind)`.
template <class T>
using PerFlyerKind = std::array<T, kFlyerKinds>;

constexpr size_t Index(FlyerKind kind) {
    return static_cast<size_t>(kind);
}

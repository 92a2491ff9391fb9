#pragma once
#include <array>
#include <cstdint>

#include "rules/FlyerKind.h"

/// One level's difficulty: spawn limits, speeds and the ape's coconut settings.
struct LevelRow {
    /// False on the rows that keep the caterpillar totals of the previous call.
    bool setsCatters;
    std::array<int32_t, kCatterRows> totalCatterRow;  // rows 1 to 3
    PerFlyerKind<int32_t> totalFlyer;                 // limits by kind
    std::array<float, kBeeKinds> beeSpeed;            // speeds of the bee kinds
    float catterTreeSpeed;
    float catterGroundSpeed;
    float throughCoconutSpeed;
    float throughCoconutFrequenc;
};

/// The fixed difficulty curve: rows for levels 1 to 18, and one row for every later level.
class LevelTable {
public:
    static constexpr int32_t kLastRowLevel = 19;
    /// Levels up to this one throw coconuts more often when the call is made in scene 2.
    static constexpr int32_t kLastSceneTwoLevel = 5;
    static constexpr float kSceneTwoFrequenc = 5;

    /// The row for `level`, or nullptr for 0 and below.
    static const LevelRow* Row(int32_t level);
};

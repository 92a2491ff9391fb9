/*
 * Holds the difficulty settings as one constant array with a row per level and finds the row for a
 * level number. The last row serves its own level and every later one, and a static_assert ties
 * the array's length to kLastRowLevel, so a row added or removed without changing that constant
 * stops the build.
 */
#include "rules/LevelTable.h"

#include <iterator>

namespace {

constexpr bool kSets = true;
// The zero caterpillar totals in such a row are not applied: ScoreManager::CatterPathJudge skips
// them, so level 2 entered after level 1 keeps {1, 0, 0}.
constexpr bool kKeeps = false;

// clang-format off
// Columns: sets caterpillars, caterpillar totals per row, flyer totals per kind (bees 1 to
// 4, butterflies), bee speeds per kind, tree speed, ground speed, coconut speed, coconut
// throw threshold.
constexpr LevelRow kRows[] = {
    /*  1 */ {kSets,  {1, 0, 0}, {2, 0, 0, 0, 0}, {1.2f, 0.85f, 1.2f, 1.2f}, 0.6f, 0.6f, 11, 7},
    /*  2 */ {kKeeps, {0, 0, 0}, {1, 0, 0, 0, 0}, {1.2f, 0.85f, 1.2f, 1.5f}, 0.6f, 0.6f, 12, 3},
    /*  3 */ {kSets,  {2, 0, 0}, {1, 1, 0, 0, 0}, {1.5f, 0.85f, 1.5f, 1.5f}, 0.6f, 0.6f, 12, 7},
    /*  4 */ {kSets,  {2, 0, 0}, {2, 1, 0, 1, 0}, {1.6f, 0.85f, 1.6f, 1.6f}, 0.6f, 0.6f, 12, 7},
    /*  5 */ {kSets,  {2, 0, 0}, {1, 1, 0, 1, 1}, {1.8f, 0.85f, 1.8f, 1.8f}, 0.7f, 0.6f, 12, 7},
    /*  6 */ {kSets,  {1, 1, 1}, {3, 1, 1, 0, 0}, {1.9f, 0.85f, 1.9f, 1.9f}, 0.7f, 0.6f, 4, 13},
    /*  7 */ {kSets,  {1, 2, 1}, {3, 1, 1, 1, 0}, {2.1f, 0.85f, 2.0f, 2.0f}, 0.7f, 0.6f, 5, 13},
    /*  8 */ {kKeeps, {0, 0, 0}, {1, 1, 0, 0, 0}, {2.6f, 0.85f, 2.6f, 2.6f}, 0.7f, 0.6f, 15, 0.5f},
    /*  9 */ {kSets,  {2, 1, 1}, {0, 1, 1, 3, 0}, {2.7f, 0.85f, 2.7f, 2.7f}, 0.7f, 0.6f, 16, 0.5f},
    /* 10 */ {kSets,  {2, 2, 1}, {0, 1, 0, 4, 0}, {2.8f, 0.85f, 2.8f, 2.8f}, 0.8f, 0.6f, 17, 0.4f},
    /* 11 */ {kKeeps, {0, 0, 0}, {1, 1, 0, 1, 0}, {3.0f, 0.85f, 3.0f, 3.0f}, 0.9f, 0.6f, 17, 0.4f},
    /* 12 */ {kSets,  {2, 1, 1}, {0, 0, 1, 3, 0}, {3.1f, 0.85f, 3.1f, 3.1f}, 1.0f, 0.6f, 18, 0.4f},
    /* 13 */ {kSets,  {2, 2, 1}, {0, 1, 1, 3, 0}, {3.2f, 1.0f,  3.2f, 3.2f}, 1.2f, 0.6f, 19, 0.4f},
    /* 14 */ {kKeeps, {0, 0, 0}, {1, 1, 1, 1, 0}, {3.3f, 1.0f,  3.3f, 3.3f}, 1.4f, 0.9f, 19, 0.4f},
    /* 15 */ {kSets,  {2, 2, 1}, {0, 1, 0, 2, 1}, {3.4f, 1.0f,  3.4f, 3.4f}, 1.5f, 1.0f, 19, 0.4f},
    /* 16 */ {kSets,  {2, 2, 1}, {1, 1, 0, 2, 2}, {3.5f, 1.0f,  3.5f, 3.5f}, 1.6f, 1.0f, 19, 0.4f},
    /* 17 */ {kKeeps, {0, 0, 0}, {1, 1, 1, 1, 0}, {3.5f, 1.5f,  3.5f, 3.5f}, 1.7f, 1.2f, 20, 0.4f},
    /* 18 */ {kSets,  {2, 2, 2}, {1, 2, 1, 2, 2}, {4.0f, 1.5f,  4.0f, 4.0f}, 1.8f, 1.3f, 21, 0.4f},
    /* 19+*/ {kSets,  {2, 2, 2}, {3, 3, 2, 2, 2}, {4.0f, 1.8f,  4.0f, 4.0f}, 2.0f, 1.4f, 22, 0.3f},
};
// clang-format on

static_assert(std::size(kRows) == LevelTable::kLastRowLevel);

}  // namespace

// The pointer refers to static constant data, so it stays valid and the caller frees nothing.
const LevelRow* LevelTable::Row(int32_t level) {
    if (level <= 0) return nullptr;
    // Level 25 gives kRows[18], the last row; without this the index below would run past the
    // array from level 20 on.
    if (level >= kLastRowLevel) return &kRows[kLastRowLevel - 1];
    return &kRows[level - 1];
}

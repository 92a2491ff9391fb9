// Written by tools/flyer_paths.py beside data/scenes/parts/paths.json: the layout
// of the flyers' paths. Change the tool and rerun it, never this file.
#pragma once

namespace flyer_paths {

constexpr int kPoints = 60;       // points of every path
constexpr int kEnterGarden = 12;  // heading for this point a flyer is over the garden
constexpr int kLeaveGarden = 55;  // heading for this one it is on its way out
constexpr int kDashTo = 29;       // the dashing bee's fast leg ends at this point
constexpr int kMinPoints = 57;    // a shorter path misses a waypoint event

constexpr int kBlocks = 5;                // a block of paths per flower of the garden
constexpr int kBlockStride = 7;           // path IDs between the starts of two blocks
constexpr int kBlockPaths = 6;            // IDs of a block a stealer draws from
constexpr int kStealerSecondSide = 35;    // the second side's first stealer ID
constexpr int kStealerPathsSideOne = 34;  // stealer IDs a first-side flyer may draw
constexpr int kStealerPaths = 69;         // stealer IDs in all

constexpr int kSplitterSideOne = 14;     // splitter IDs 0 to 13 on the first side
constexpr int kSplitterSecondSide = 15;  // the second side's IDs from here
constexpr int kSplitterPaths = 29;       // splitter IDs in all

constexpr int kDasherSideOne = 15;     // dasher IDs 0 to 14 on the first side
constexpr int kDasherSecondSide = 16;  // the second side's IDs from here
constexpr int kDasherPaths = 31;       // dasher IDs in all

}  // namespace flyer_paths

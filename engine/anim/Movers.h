#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// Movers: routines that move an object frame by frame, awaited as steps of a game
/// routine (`co_await engine::Slide(...)`).
namespace engine {

/// The straight move from `from` to `to`. Each frame the progress grows by frame time ×
/// `rate` (1 / seconds of the move), the object is put at the point of the progress clamped
/// to 0..1 (world position, z = 0), and the slide waits one frame; it ends in the first
/// frame that finds the progress at 1 or more, so the last position set is exactly `to`.
/// Ends early if the object is gone.
Routine Slide(ObjectRef target, Vec2 from, Vec2 to, float rate);

}  // namespace engine

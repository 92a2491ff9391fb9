#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// The straight move of a timed routine from `from` to `to`. Each frame the progress grows
/// by frame time × `rate` (1 / seconds of the move), the object is put at the point of the
/// progress clamped to 0..1 (z = 0), and the slide waits one frame; it ends in the first
/// frame that finds the progress at 1 or more, so the last position set is exactly `to`.
/// Awaited as a step of the owner's routine; ends early if the object is gone.
engine::Routine Slide(engine::ObjectRef target, engine::Vec2 from, engine::Vec2 to, float rate);

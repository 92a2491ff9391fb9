#pragma once
#include <vector>

#include "engine/audio/SoundDesc.h"

namespace engine::audio {

/// Changes whenever Synthesise's output for a description does: kept clips of another
/// version are made afresh.
constexpr int kSynthVersion = 3;

/// Renders a clip description: SampleCount(d) mono samples at kSampleRate. The result
/// depends on the description alone (noise comes from a generator of its own, so
/// synthesis never draws from the game's random numbers). Samples are not clamped: a
/// description that is too loud shows as values beyond -1..1.
std::vector<float> Synthesise(const SoundDesc& d);

}  // namespace engine::audio

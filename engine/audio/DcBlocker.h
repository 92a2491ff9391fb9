#pragma once
#include <vector>

namespace engine::audio {

/// Takes the steady offset out of a clip: a first-order high-pass just below hearing
/// (about 20 Hz), y[n] = x[n] - x[n-1] + r * y[n-1]. Squares of a narrow duty sit below
/// zero on average; left in, that offset costs headroom and clicks where a sound starts or
/// stops. A clip that `loops` is filtered from the state its own end leaves, so the join
/// stays smooth.
void BlockDc(std::vector<float>& samples, bool loops);

}  // namespace engine::audio

#include "engine/audio/DcBlocker.h"

#include <cmath>

#include "engine/audio/SoundDesc.h"

namespace engine::audio {

namespace {

constexpr double kCutoffHz = 20;
// Below one step of 16-bit sound: where the input is silent, a tail this small is made
// silence, so a clip's pauses stay exactly silent.
constexpr double kSilence = 1.0 / 65536;

struct State {
    double x = 0, y = 0;
};

template <bool kWrite>
State Run(std::vector<float>& s, State st, double r) {
    for (float& v : s) {
        double y = v - st.x + r * st.y;
        if (v == 0 && std::fabs(y) < kSilence) y = 0;
        st.x = v;
        st.y = y;
        if constexpr (kWrite) v = static_cast<float>(y);
    }
    return st;
}

}  // namespace

void BlockDc(std::vector<float>& samples, bool loops) {
    const double r = std::exp(-2 * 3.14159265358979 * kCutoffHz / kSampleRate);
    State start;
    if (loops) {
        // Two dry passes settle the filter on the clip as it repeats.
        start = Run<false>(samples, start, r);
        start = Run<false>(samples, start, r);
    }
    Run<true>(samples, start, r);
}

}  // namespace engine::audio

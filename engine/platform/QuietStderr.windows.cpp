// Quiet stderr on Windows: SDL's sound drivers there (WASAPI, DirectSound) print nothing
// of their own, so there is nothing to hide.
#include "engine/audio/QuietStderr.h"

namespace engine::audio {

QuietStderr::QuietStderr() = default;

QuietStderr::~QuietStderr() = default;

}  // namespace engine::audio

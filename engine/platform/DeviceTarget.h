#pragma once
#include <string>

namespace engine {

/// Where the device differs between targets (one source a target, picked by the build).

/// Whether the on-screen touch controls show from the start: a phone's screen, or the
/// browser on a touch device.
bool TouchScreenFromStart();
/// Hands a text to the system's share sheet, or to the clipboard where there is none; true
/// when it went to the clipboard, which the game then says.
bool ShareOnTarget(const std::string& subject, const std::string& text);

}  // namespace engine

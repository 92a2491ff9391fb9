#pragma once
#include <string_view>

namespace engine {

/// The engine's log: stderr in the windowed game (and in tests), and a "log" trace event.
namespace Log {
void Write(std::string_view text);
}

}  // namespace engine

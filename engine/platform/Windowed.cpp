#include <cstdio>

#include "engine/core/Runner.h"

namespace engine {

// Placeholder until the window layer lands: the windowed game is not drawn yet.
int RunWindowed(const CliOptions&) {
    std::fprintf(stderr, "grumbo: the windowed game is not built yet; use --headless\n");
    return 1;
}

}  // namespace engine

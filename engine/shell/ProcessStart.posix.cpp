// Program start on POSIX systems: the arguments are the system's bytes, UTF-8 as given.
#include "engine/shell/ProcessStart.h"

namespace engine {

std::vector<std::string> StartProcess(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace engine

#pragma once
#include <string>
#include <vector>

namespace engine {

/// Starts the program the way its system wants (one implementation per system in
/// engine/shell/ProcessStart.*.cpp) and returns its arguments as UTF-8, argv[0] first.
/// On Windows, where the game is a windows-subsystem program with no console of its own,
/// standard output and error join the console it was started from, if any.
std::vector<std::string> StartProcess(int argc, char** argv);

}  // namespace engine

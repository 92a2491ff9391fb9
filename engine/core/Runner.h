#pragma once
#include <filesystem>
#include <functional>

#include "engine/core/Cli.h"
#include "engine/core/Engine.h"

namespace engine {

/// Builds the engine options from the command line: data folders, trace, seed.
/// Throws DataError when a folder or file cannot be used.
EngineOptions MakeEngineOptions(const CliOptions& cli);

/// Reads and parses the input file of `cli`, if any; throws DataError on a bad file.
std::optional<InputScript> LoadInputScript(const CliOptions& cli);

/// Hook the platform layers use to add their systems to a new engine.
using SystemInstaller = std::function<void(Engine&)>;
/// The order in which the platform systems step within a frame's system phase (and
/// draw): installers run in this order whatever order the program's parts start in.
enum class SystemOrder { Ads, Animation, Audio, Drawing, Physics };
void AddSystemInstaller(SystemOrder order, SystemInstaller installer);
void InstallSystems(Engine& e);
/// Hook the platform layers use to write what a run leaves behind (the screenshot) when
/// it ends; a hook throws DataError when it cannot.
void AddRunEnd(SystemInstaller hook);
void EndRun(Engine& e);

/// Runs a headless session: no window or audio device, one 1/60 s step per frame, as
/// fast as the machine allows. Returns the process exit code.
int RunHeadless(const CliOptions& cli);

/// Where the read-only game data lives: $GRUMBO_ASSETS, else the build's data folder.
std::filesystem::path AssetFolder();

}  // namespace engine

namespace engine {
/// Runs the windowed game (drawing, sound, keyboard and touch). Returns the exit code.
int RunWindowed(const CliOptions& cli);
}  // namespace engine

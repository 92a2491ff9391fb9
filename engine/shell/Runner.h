#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/HouseAdClient.h"
#include "engine/core/Engine.h"
#include "engine/shell/Cli.h"

struct SDL_Renderer;

namespace engine {

/// What a run sets its platform systems to, besides the engine's own options.
struct SystemSettings {
    ads::AdMode ads = ads::AdMode::Fill;  // how the house ad client answers loads
    int screenWidth = 0;                  // the headless drawing surface; 0 x 0: 576 x 1024
    int screenHeight = 0;
    std::string screenshot;          // empty: none; the last drawn frame, written at the end
    SDL_Renderer* window = nullptr;  // the window's renderer; null: headless drawing
    bool soundLater = false;         // the sound device is opened later (AudioSystem::OpenDevice)
};

/// A folder made for one run and removed, with all it holds, when the last copy goes.
class ScratchFolder {
public:
    /// Makes a fresh, empty folder under the system's temporary folder; throws DataError
    /// when it cannot.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Everything one run is made from.
struct RunOptions {
    EngineOptions engine;
    SystemSettings systems;
    /// A headless run without --data-dir keeps its data here, never in the player's own
    /// folder; empty otherwise.
    std::shared_ptr<const ScratchFolder> scratch;
};

/// Builds a run's options from the command line: data folders, trace, seed, the systems'
/// settings. Throws DataError when a folder or file cannot be used.
RunOptions MakeRunOptions(const CliOptions& cli);

/// Reads and parses the input file of `cli`, if any; throws DataError on a bad file.
std::optional<InputScript> LoadInputScript(const CliOptions& cli);
/// `cli` with the seed, first scene and length a recorded input file names, wherever the
/// command line gives none.
CliOptions WithScriptSettings(CliOptions cli, const std::optional<InputScript>& script);

/// Adds the platform systems to `e`. They step within a frame's system phase (and draw)
/// in this order: advertising client, animation, audio, drawing, physics. The drawing
/// system draws through `settings.window` when set, else off-screen in headless runs.
void InstallSystems(Engine& e, const SystemSettings& settings = {});
/// Writes what a run leaves behind when it ends (the screenshot, the rest of the trace);
/// throws DataError when it cannot.
void EndRun(Engine& e, const SystemSettings& settings);

/// Runs a headless session: no window or audio device, one 1/60 s step per frame, as
/// fast as the machine allows. Returns the process exit code.
int RunHeadless(const CliOptions& cli);
/// Runs the windowed game (drawing, sound, keyboard and touch). Returns the exit code.
int RunWindowed(const CliOptions& cli);
/// Called before frame `frame` of a windowed run takes the window's events, so events it
/// pushes reach that frame.
using FrameHook = std::function<void(uint64_t frame)>;
/// The windowed game driven by frames, not by the clock (tests): `atFrame` is called before
/// each frame, and every turn of the loop runs exactly one frame and presents it.
int RunWindowed(const CliOptions& cli, const FrameHook& atFrame);

/// Writes the clip `cli.renderSound` as a WAV file at `cli.renderFile`, synthesised as the
/// game does. Throws DataError for an unknown clip or a file that cannot be written.
int RenderSound(const CliOptions& cli);

/// Where the read-only game data lives: $GRUMBO_ASSETS, else the build's data folder.
std::filesystem::path AssetFolder();

}  // namespace engine

/*
 * Turns the command line into a run and drives a headless one to its end. LoadInputScript comes
 * first, because WithScriptSettings fills in the seed, scene, level and length the command line
 * left open; MakeRunOptions then settles the folders, and InstallSystems adds the systems to the
 * Engine built from them. RunHeadless goes through these steps and runs frames until the length is
 * reached, the device quits, the trace fails or a stop signal comes. RenderSound needs no engine,
 * just the clip library.
 */
#include "engine/shell/Runner.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Wav.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/gfx/Renderer.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/shell/Bot.h"
#include "engine/shell/HouseAdPictures.h"
#include "engine/shell/InputRecorder.h"
#include "engine/shell/StopSignals.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path DefaultDataDir() {
    // SDL creates the folder if needed and returns a UTF-8 string the caller must free; the path
    // keeps its own copy.
    char* p = SDL_GetPrefPath("grumbo", "grumbo");
    if (!p) throw DataError("no per-user data folder; pass --data-dir DIR");
    fs::path out = PathFromUtf8(p);
    SDL_free(p);
    return out;
}

// A window's renderer wins over headless drawing. With neither, no Renderer is added, so a lookup
// can give null, as EndRun allows for.
void InstallRenderer(Engine& e, const SystemSettings& s) {
    if (s.window) {
        e.AddSystem(std::make_unique<Renderer>(e, s.window));
    } else if (e.headless()) {
        auto r = std::make_unique<Renderer>(e, s.screenWidth, s.screenHeight);
        // Without a screenshot path the frames are not needed, so drawing is switched off.
        r->SetDrawing(!s.screenshot.empty());
        e.AddSystem(std::move(r));
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    std::random_device entropy;
    // A name already taken makes create_directory return false with ec clear, and the loop draws
    // another. A real error, or no temporary folder, sets ec and ends the loop. Only a folder made
    // here reaches path_, so the destructor never deletes one that was there before.
    for (int tries = 0; !ec && tries < 100; ++tries) {
        char name[32];
        std::snprintf(name, sizeof name, "grumbo-run-%08x", static_cast<unsigned>(entropy()));
        if (fs::create_directory(temp / name, ec)) {
            path_ = temp / name;
            return;
        }
    }
    throw DataError("cannot make a scratch data folder; pass --data-dir DIR");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // With the error_code form, a file that cannot be removed is left behind instead of throwing
    // from a destructor.
    fs::remove_all(path_, ec);
}

fs::path AssetFolder() {
    // An empty GRUMBO_ASSETS counts as unset.
    if (const char* env = std::getenv("GRUMBO_ASSETS"); env && *env) return env;
    // A relative folder is the program's own neighbour (a packed build's data folder).
    const fs::path built = PathFromUtf8(GRUMBO_DATA_DIR);
    if (built.is_absolute()) return built;
    char* base = SDL_GetBasePath();
    if (!base) return built;
    fs::path out = PathFromUtf8(base) / built;
    SDL_free(base);
    return out;
}

RunOptions MakeRunOptions(const CliOptions& cli) {
    RunOptions run;
    EngineOptions& o = run.engine;
    o.headless = cli.headless;
    o.seed = cli.seed;
    o.startLevel = cli.level;
    o.assets = AssetFolder();
    o.tracePath = cli.trace;
    run.systems.ads = ads::AdModeFromName(cli.ads).value_or(ads::AdMode::Fill);
    run.systems.screenWidth = cli.screenWidth;
    run.systems.screenHeight = cli.screenHeight;
    run.systems.screenshot = cli.screenshot;
    if (cli.dataDir.empty() && cli.headless) {
        // Copies of the RunOptions share this folder, and the last one to go removes it, so a copy
        // must outlive the engine that keeps its data there.
        run.scratch = std::make_shared<const ScratchFolder>();
        o.dataDir = run.scratch->path();
    } else if (cli.dataDir.empty()) {
        o.dataDir = DefaultDataDir();
    } else {
        o.dataDir = PathFromUtf8(cli.dataDir);
        std::error_code ec;
        // The result is false for a folder that already exists, so success is judged by ec and
        // is_directory instead.
        fs::create_directories(o.dataDir, ec);
        if (ec || !fs::is_directory(o.dataDir))
            throw DataError("cannot create data folder '" + cli.dataDir + "'");
    }
    return run;
}

std::optional<InputScript> LoadInputScript(const CliOptions& cli) {
    if (cli.input.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path file = PathFromUtf8(cli.input);
    if (fs::is_directory(file, ec)) throw DataError("input file '" + cli.input + "' is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("cannot read input file '" + cli.input + "'");
    // Read in pieces and refused at the cap, so a longer file (or an endless stream) is
    // never held whole.
    constexpr size_t kMaxInputBytes = 16 << 20;
    std::string text;
    std::vector<char> piece(1 << 16);
    // The last, short piece makes read fail although bytes arrived, so gcount decides too: 100,000
    // bytes come as 65,536 and then 34,464, and the next read gives 0 and ends the loop.
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxInputBytes)
            throw DataError("input file '" + cli.input + "' is larger than 16 MiB");
    }
    InputScript script;
    std::string error;
    if (!script.Parse(text, cli.input, error)) throw DataError(error);
    return script;
}

CliOptions WithScriptSettings(CliOptions cli, const std::optional<InputScript>& script) {
    if (!script) return cli;
    if (script->seed && !cli.seedGiven) cli.seed = *script->seed;
    if (script->scene && !cli.sceneGiven) cli.scene = *script->scene;
    if (script->level && !cli.levelGiven) cli.level = *script->level;
    if (script->seconds && !cli.secondsGiven) {
        cli.seconds = *script->seconds;
        // The windowed run sets a frame limit only when secondsGiven is true, so a length taken
        // from the script has to set it.
        cli.secondsGiven = true;
    }
    return cli;
}

void InstallSystems(Engine& e, const SystemSettings& settings) {
    e.AddSystem(std::make_unique<ads::AdsSystem>(ads::AdsSystem::MakeHouseClient(
        e, settings.ads, std::make_unique<ads::HouseAdPictures>())));
    e.AddSystem(std::make_unique<AnimationSystem>(e.data));
    // Headless runs never open a sound device here; a windowed run sets soundLater and opens it
    // once its data is complete.
    e.AddSystem(std::make_unique<AudioSystem>(e, !e.headless() && !settings.soundLater));
    InstallRenderer(e, settings);
    e.AddSystem(std::make_unique<PhysicsSystem>(e));
}

void EndRun(Engine& e, const SystemSettings& settings) {
    // The renderer belongs to the engine, so this has to run while the engine is still alive.
    Renderer* r = e.FindSystem<Renderer>();
    if (r && !settings.screenshot.empty()) r->WriteScreenshot(settings.screenshot);
    std::string error;
    if (!e.trace.Finish(error)) throw DataError(error);
}

int RenderSound(const CliOptions& cli) {
    audio::ClipLibrary clips;
    clips.Load(AssetFolder());
    if (!clips.Has(cli.renderSound))
        throw DataError("no sound clip '" + cli.renderSound + "' (data/sounds/" + cli.renderSound +
                        ".json)");
    std::string error;
    if (!audio::WriteWav(cli.renderFile, clips.Render(cli.renderSound), audio::kSampleRate, error))
        throw DataError(error);
    return 0;
}

int RunHeadless(const CliOptions& given) {
    // Declared first and so destroyed last: the watchdog still covers a shutdown that hangs while
    // the engine is destroyed.
    StopSignals signals;
    auto script = LoadInputScript(given);
    const CliOptions cli = WithScriptSettings(given, script);
    const RunOptions run = MakeRunOptions(cli);
    Engine engine(run.engine);
    // Goes before the engine does, so the watchdog never holds a pointer to destroyed stores.
    const StopSignals::Guard guard(engine.stores);
    InstallSystems(engine, run.systems);
    if (script) engine.SetInputScript(std::move(*script));
    std::optional<InputRecorder> recorder;
    // The recorder listens before the scene loads, so input from the very first frame is written.
    if (!cli.record.empty()) recorder.emplace(engine, cli.record, cli);
    engine.LoadSceneNow(cli.scene);
    // 2.5 seconds make 150 frames; rounding keeps a length such as 0.0167 at one frame, where
    // cutting off would do the same only by luck.
    const auto frames = static_cast<uint64_t>(std::llround(cli.seconds * 60));
    std::optional<Bot> bot;
    if (cli.bot) bot.emplace(engine);
    uint64_t ran = 0;
    for (; ran < frames && !Device::Get().quitting() && !engine.trace.failed() &&
           !StopSignals::Asked();
         ++ran) {
        if (bot) bot->Step();
        engine.RunFrame();
    }
    EndRun(engine, run.systems);
    // Gets the frames really run, not those asked for, so a run stopped early replays to the same
    // length.
    if (recorder) recorder->Finish(ran);
    return StopSignals::ExitCode(0);
}

}  // namespace engine

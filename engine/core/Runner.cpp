/*
 * Turns command-line options into a configured engine and drives a headless run from start to
 * finish. Platform layers register installers and end-of-run hooks in two lists beforehand;
 * InstallSystems and EndRun later call them on the engine. Bad folders or input surface as
 * DataError, which RunHeadless lets pass to its caller.
 */
#include "engine/core/Runner.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/gfx/Renderer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A function-local static, so it exists even when another source file registers during static
// initialisation.
std::vector<std::pair<SystemOrder, SystemInstaller>>& Installers() {
    static std::vector<std::pair<SystemOrder, SystemInstaller>> list;
    return list;
}

std::vector<SystemInstaller>& RunEnds() {
    static std::vector<SystemInstaller> list;
    return list;
}

fs::path DefaultDataDir() {
    char* p = SDL_GetPrefPath("grumbo", "grumbo");
    if (!p) throw DataError("no per-user data folder; pass --data-dir DIR");
    fs::path out(p);
    // SDL allocated the string, so it's released with SDL_free once the path has copied it.
    SDL_free(p);
    return out;
}
}  // namespace

fs::path AssetFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GRUMBO_ASSETS"); env && *env) return env;
    return GRUMBO_DATA_DIR;
}

EngineOptions MakeEngineOptions(const CliOptions& cli) {
    EngineOptions o;
    o.headless = cli.headless;
    o.seed = cli.seed;
    o.assets = AssetFolder();
    o.tracePath = cli.trace;
    o.screenshotPath = cli.screenshot;
    // The ad client and the headless renderer are platform services without engine
    // options: they take their settings here.
    ads::AdsSystem::SetMode(ads::AdModeFromName(cli.ads).value_or(ads::AdMode::Fill));
    Renderer::SetHeadlessScreen(cli.screenWidth, cli.screenHeight);
    if (cli.dataDir.empty()) {
        o.dataDir = DefaultDataDir();
    } else {
        o.dataDir = cli.dataDir;
        std::error_code ec;
        fs::create_directories(o.dataDir, ec);
        // A folder that already exists is no error; the second check catches a path that names
        // something else.
        if (ec || !fs::is_directory(o.dataDir))
            throw DataError("cannot create data folder '" + cli.dataDir + "'");
    }
    return o;
}

// No input option gives nullopt, whereas a named file that can't be opened or parsed throws.
std::optional<InputScript> LoadInputScript(const CliOptions& cli) {
    if (cli.input.empty()) return std::nullopt;
    std::ifstream in(cli.input, std::ios::binary);
    if (!in) throw DataError("cannot read input file '" + cli.input + "'");
    std::stringstream text;
    text << in.rdbuf();
    InputScript script;
    std::string error;
    if (!script.Parse(text.str(), cli.input, error)) throw DataError(error);
    return script;
}

void AddSystemInstaller(SystemOrder order, SystemInstaller installer) {
    Installers().emplace_back(order, std::move(installer));
}

void InstallSystems(Engine& e) {
    auto& list = Installers();
    // Compares the order alone, as the installers themselves can't be compared; stability keeps
    // registration order among equals.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, install] : list) install(e);
}

void AddRunEnd(SystemInstaller hook) {
    RunEnds().push_back(std::move(hook));
}

void EndRun(Engine& e) {
    for (auto& h : RunEnds()) h(e);
}

int RunHeadless(const CliOptions& cli) {
    // Read before the engine is built, so a bad script stops the run early.
    auto script = LoadInputScript(cli);
    Engine engine(MakeEngineOptions(cli));
    // Systems go in before the scene loads, and the script is set before the first frame runs.
    InstallSystems(engine);
    if (script) engine.SetInputScript(std::move(*script));
    engine.LoadSceneNow(cli.scene);
    // Rounds to the nearest frame, so 2.5 seconds gives 150 and a product slightly under a whole
    // number loses none.
    const auto frames = static_cast<uint64_t>(std::llround(cli.seconds * 60));
    for (uint64_t f = 0; f < frames; ++f) engine.RunFrame();
    // Reached only when no frame threw, so a failed run skips the end hooks.
    EndRun(engine);
    return 0;
}

}  // namespace engine

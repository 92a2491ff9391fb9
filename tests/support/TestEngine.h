#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"

namespace testing_support {

/// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// An engine for one test case: the class-level game state is reset, the persistent data
/// folder is a fresh temporary one, and the trace goes to a file the test can read back.
/// `assets` defaults to the game's own data folder.
class TestEngine {
public:
    explicit TestEngine(std::filesystem::path assets = GRUMBO_DATA_DIR, uint64_t seed = 1,
                        bool installSystems = true);
    ~TestEngine();
    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }

    void Frames(int n);
    /// The trace so far, one parsed event per line.
    std::vector<nlohmann::json> Trace();
    /// The events of type `ev`.
    std::vector<nlohmann::json> Events(const std::string& ev);
    const std::filesystem::path& dataDir() const { return data_.path(); }

private:
    TempDir data_;
    std::filesystem::path tracePath_;
    std::unique_ptr<engine::Engine> engine_;
};

/// A copy of the game's data whose level scenes hold no enemy spawners (every included
/// part whose name starts with "flyers" or "caterpillars" is left out): for whole-game checks of a
/// board without enemies. Made once per test program; the rest of the data is linked, not copied.
const std::filesystem::path& CalmAssets();
/// The same with only the caterpillar spawners left out (every part whose name starts
/// with "caterpillars"): for checks of the flyers on their own.
const std::filesystem::path& AssetsWithoutCaterpillars();

/// Runs the grumbo binary with `args`; returns its exit code and fills `output` with
/// what it printed (stdout and stderr).
int RunGrumbo(const std::string& args, std::string* output = nullptr);
/// The same with the read-only game data taken from `assets`.
int RunGrumbo(const std::filesystem::path& assets, const std::string& args,
              std::string* output = nullptr);
/// The same with the environment variables `env` ("NAME=VALUE ...", shell words) set.
int RunGrumboWithEnv(const std::string& env, const std::string& args,
                     std::string* output = nullptr);

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& text);

}  // namespace testing_support

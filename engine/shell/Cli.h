#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// The command line shared by the windowed game and headless runs.
struct CliOptions {
    bool help = false;
    bool headless = false;
    bool bot = false;  // the autoplayer plays
    int scene = 0;
    int level = 0;  // the level a new game starts at; 0: the game's own first level
    bool levelGiven = false;
    bool sceneGiven = false;
    double seconds = 10;
    bool secondsGiven = false;
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string input;
    std::string record;
    std::string trace;
    std::string screenshot;
    std::string dataDir;
    std::string ads = "fill";  // how the house ad client answers: fill, none or fail
    int screenWidth = 0;       // headless output size; 0 x 0: the default 576 x 1024
    int screenHeight = 0;
    std::string renderSound;  // a clip to write as WAV (to renderFile) instead of running
    std::string renderFile;
};

/// Parses argv; on a bad flag or value returns nullopt and sets `error` to one line.
std::optional<CliOptions> ParseCli(int argc, char** argv, std::string& error);
/// The text --help prints.
std::string CliHelp();

}  // namespace engine

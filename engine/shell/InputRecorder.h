#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/shell/Cli.h"

namespace engine {

class Engine;

/// Writes every input a game gets (keys, gamepad and on-screen buttons, from a person, a
/// script or the autoplayer, and the device's events) as an input file that replays the
/// game: its seed, first scene and level, then one "TIME down|up NAME" line per change and
/// one "TIME event NAME" line per device event, at the frame it took effect, and at the end
/// the seconds played. Lines are flushed as they come, so a crash keeps what led to it.
class InputRecorder {
public:
    /// Opens `path`, writes the seed, scene and level of `cli` and starts listening to
    /// `e`'s input; throws DataError if it cannot.
    InputRecorder(Engine& e, const std::string& path, const CliOptions& cli);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Writes the length of the game, `frames` run, and closes the file; throws DataError
    /// if any write failed.
    void Finish(uint64_t frames);

private:
    void Write(const std::string& line);
    struct Closer {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    Engine& engine_;
    std::string path_;
    std::unique_ptr<FILE, Closer> file_;
    bool failed_ = false;
};

}  // namespace engine

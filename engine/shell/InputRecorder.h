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
/// the seconds played. Lines go to the file as they come, so a crash keeps what led to it.
/// A write that fails (a full disk) stops the recording with one line on stderr; the file
/// keeps the whole lines written before it, and replays up to there.
class InputRecorder {
public:
    /// Opens `path`, writes the seed, scene and level of `cli` and starts listening to
    /// `e`'s input; throws DataError if it cannot.
    InputRecorder(Engine& e, const std::string& path, const CliOptions& cli);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Writes the length of the game, `frames` run, and closes the file.
    void Finish(uint64_t frames);

private:
    void Write(const std::string& line);
    /// The first failed write, with its errno: takes back its part line and stops.
    void Stop(int error);
    struct Closer {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    Engine& engine_;
    std::string path_;
    std::unique_ptr<FILE, Closer> file_;  // null once stopped
    size_t written_ = 0;                  // bytes of whole lines in the file
};

}  // namespace engine

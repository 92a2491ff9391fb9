#include "engine/shell/InputRecorder.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace engine {

namespace {

// Four decimals name a frame exactly: the file's times are read back as round(T * 60).
std::string Seconds(uint64_t frame) {
    // Frame 100 gives "1.6667", and 1.6667 * 60 = 100.002 rounds back to 100.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(frame) / 60.0);
    return buf;
}

}  // namespace

InputRecorder::InputRecorder(Engine& e, const std::string& path, const CliOptions& cli)
    : engine_(e), path_(path), file_(OpenFile(PathFromUtf8(path), "wb")) {
    if (!file_) throw DataError("cannot write record file '" + path + "'");
    // Unbuffered: each line goes to the file whole or not at all, so a failed write can
    // be taken back (Write) and nothing is left to go out when the file closes.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    Write("# a recorded game: replay with grumbo --headless --input " + path + "\n");
    Write("seed " + std::to_string(cli.seed) + "\nscene " + std::to_string(cli.scene) + "\n");
    if (cli.level > 0) Write("level " + std::to_string(cli.level) + "\n");  // else the game's own
    engine_.input.SetListener([this](const char* action, const std::string& name) {
        Write(Seconds(engine_.clock.frame()) + " " + action + " " + name + "\n");
    });
}

InputRecorder::~InputRecorder() {
    engine_.input.SetListener(nullptr);
}

void InputRecorder::Write(const std::string& line) {
    if (!file_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size()) {
        written_ += line.size();
        return;
    }
    Stop(errno);
}

void InputRecorder::Stop(int error) {
    // The part of a line that reached the file goes again: the record stays a file that
    // replays, up to its last whole line.
    if (::ftruncate(::fileno(file_.get()), static_cast<off_t>(written_)) != 0) error = errno;
    file_.reset();  // the listener stays, and writes nothing more
    std::fprintf(stderr, "grumbo: recording stopped: cannot write record file '%s' (%s)\n",
                 path_.c_str(), std::strerror(error));
}

void InputRecorder::Finish(uint64_t frames) {
    engine_.input.SetListener(nullptr);
    Write("seconds " + Seconds(frames) + "\n");
    if (file_ && std::fclose(file_.release()) != 0)
        std::fprintf(stderr, "grumbo: cannot write record file '%s' (%s)\n", path_.c_str(),
                     std::strerror(errno));
}

}  // namespace engine

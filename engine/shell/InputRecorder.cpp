#include "engine/shell/InputRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace engine {

namespace {

// Four decimals name a frame exactly: the file's times are read back as round(T * 60).
std::string Seconds(uint64_t frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(frame) / 60.0);
    return buf;
}

}  // namespace

InputRecorder::InputRecorder(Engine& e, const std::string& path, const CliOptions& cli)
    : engine_(e), path_(path), file_(OpenFile(PathFromUtf8(path), "wb")) {
    if (!file_) throw DataError("cannot write record file '" + path + "'");
    Write("# a recorded game: replay with grumbo --headless --input " + path + "\n");
    Write("seed " + std::to_string(cli.seed) + "\nscene " + std::to_string(cli.scene) + "\nlevel " +
          std::to_string(cli.level) + "\n");
    engine_.input.SetListener([this](const char* action, const std::string& name) {
        Write(Seconds(engine_.clock.frame()) + " " + action + " " + name + "\n");
    });
}

InputRecorder::~InputRecorder() {
    engine_.input.SetListener(nullptr);
}

void InputRecorder::Write(const std::string& line) {
    if (!file_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() ||
        std::fflush(file_.get()) != 0)
        failed_ = true;
}

void InputRecorder::Finish(uint64_t frames) {
    engine_.input.SetListener(nullptr);
    Write("seconds " + Seconds(frames) + "\n");
    if (file_ && std::fclose(file_.release()) != 0) failed_ = true;
    if (failed_) throw DataError("cannot write record file '" + path_ + "'");
}

}  // namespace engine

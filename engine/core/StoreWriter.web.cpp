// The store writer of a target without threads (the browser): writes happen in the frame
// that finds them due, into the page's in-memory files, and the page then copies those to
// the browser's storage on its own time (Module.persistStores in index.html).
#include "engine/core/StoreWriter.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

EM_JS(void, PersistStores, (), {
    if (Module.persistStores) Module.persistStores();
});

}  // namespace

bool StoreWriter::KeepsCaches() {
    return false;
}

StoreWriter::StoreWriter(std::chrono::milliseconds delay)
    : delay_(delay), write_(WriteFileAtomic) {}

StoreWriter::~StoreWriter() {
    WriteQueued();
}

void StoreWriter::Put(const fs::path& file, std::string bytes, std::string failure, fs::path copy) {
    if (queued_.empty()) due_ = Clock::now() + delay_;
    queued_[file] = Job{std::move(bytes), std::move(failure), std::move(copy)};
}

void StoreWriter::WriteNow() {
    WriteQueued();
}

std::vector<std::string> StoreWriter::Flush() {
    WriteQueued();
    failed_ = false;
    return std::exchange(failures_, {});
}

std::vector<std::string> StoreWriter::TakeFailures() {
    if (!queued_.empty() && Clock::now() >= due_) WriteQueued();
    if (!failed_) return {};
    failed_ = false;
    return std::exchange(failures_, {});
}

void StoreWriter::SetFileWrite(FileWrite write) {
    WriteQueued();
    write_ = std::move(write);
}

void StoreWriter::WriteQueued() {
    if (queued_.empty()) return;
    writing_ = std::exchange(queued_, {});
    for (const auto& [file, job] : writing_) Write(write_, file, job);
    writing_.clear();
    PersistStores();
}

}  // namespace engine

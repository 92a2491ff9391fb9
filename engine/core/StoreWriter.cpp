#include "engine/core/StoreWriter.h"

#include <utility>

#include "engine/core/Files.h"

namespace engine {

namespace fs = std::filesystem;

StoreWriter::StoreWriter(std::chrono::milliseconds delay)
    : delay_(delay), write_(WriteFileAtomic), thread_([this] { Loop(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::Put(const fs::path& file, std::string bytes, std::string failure, fs::path copy) {
    {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) due_ = Clock::now() + delay_;
        queued_[file] = Job{std::move(bytes), std::move(failure), std::move(copy)};
    }
    wake_.notify_all();
}

void StoreWriter::WriteNow() {
    {
        std::lock_guard lock(mutex_);
        due_ = Clock::now();
    }
    wake_.notify_all();
}

std::optional<std::string> StoreWriter::Queued(const fs::path& file) const {
    std::lock_guard lock(mutex_);
    if (auto it = queued_.find(file); it != queued_.end()) return it->second.bytes;
    if (auto it = writing_.find(file); it != writing_.end()) return it->second.bytes;
    return std::nullopt;
}

std::vector<std::string> StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    flushing_ = true;
    wake_.notify_all();
    done_.wait(lock, [this] { return queued_.empty() && writing_.empty(); });
    flushing_ = false;
    failed_ = false;
    return std::exchange(failures_, {});
}

std::vector<std::string> StoreWriter::TakeFailures() {
    if (!failed_) return {};  // every frame asks: no lock while nothing failed
    std::lock_guard lock(mutex_);
    failed_ = false;
    return std::exchange(failures_, {});
}

void StoreWriter::SetFileWrite(FileWrite write) {
    Flush();
    std::lock_guard lock(mutex_);
    write_ = std::move(write);
}

void StoreWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queued_.empty()) {
            if (stopping_) return;
            wake_.wait(lock);
            continue;
        }
        if (!flushing_ && !stopping_ && Clock::now() < due_) {
            wake_.wait_until(lock, due_);
            continue;
        }
        writing_ = std::exchange(queued_, {});
        const FileWrite write = write_;
        lock.unlock();
        for (const auto& [file, job] : writing_) Write(write, file, job);
        lock.lock();
        writing_.clear();
        done_.notify_all();
    }
}

// Runs on the writer thread with the lock released; only `failures_` needs it.
void StoreWriter::Write(const FileWrite& write, const fs::path& file, const Job& job) {
    bool ok = write(file, job.bytes);
    if (ok && !job.copy.empty()) ok = write(job.copy, job.bytes);
    if (ok) return;
    std::lock_guard lock(mutex_);
    failures_.push_back(job.failure);
    failed_ = true;
}

void StoreWriter::RemoveLeftovers(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".tmp" && entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
    }
}

}  // namespace engine

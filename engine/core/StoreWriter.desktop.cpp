// The store writer where the target has threads: a thread of its own waits for work and
// writes it when it is due, so the frame never waits for the disk.
#include "engine/core/StoreWriter.h"

#include <utility>

namespace engine {

namespace fs = std::filesystem;

bool StoreWriter::KeepsCaches() {
    return true;
}

StoreWriter::StoreWriter(std::chrono::milliseconds delay)
    : delay_(delay), write_(WriteFileAtomic), thread_([this] { Loop(); }) {}

StoreWriter::~StoreWriter() {
    {
        // Set under the lock, so the writer cannot miss it between its check and its wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::Put(const fs::path& file, std::string bytes, std::string failure, fs::path copy) {
    {
        std::lock_guard lock(mutex_);
        // Only the first change sets the deadline: with a 500 ms delay, changes at 0 and 400 ms
        // are both written at 500 ms, not 900.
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

std::vector<std::string> StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    flushing_ = true;
    wake_.notify_all();
    // An empty queue is not enough, since a batch taken from it may still be on its way to disk.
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
    // Jobs already queued go out through the old function before it is replaced.
    Flush();
    std::lock_guard lock(mutex_);
    write_ = std::move(write);
}

void StoreWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queued_.empty()) {
            // Checked only once the queue is empty, so work left at shutdown is still written.
            if (stopping_) return;
            wake_.wait(lock);
            continue;
        }
        if (!flushing_ && !stopping_ && Clock::now() < due_) {
            // Every wake-up goes back to the top, because the deadline, the flags or the queue may
            // have changed.
            wake_.wait_until(lock, due_);
            continue;
        }
        // The batch stays in `writing_` while the lock is released, so Queued() still finds its
        // bytes and Put() can fill a fresh queue.
        writing_ = std::exchange(queued_, {});
        const FileWrite write = write_;
        lock.unlock();
        for (const auto& [file, job] : writing_) Write(write, file, job);
        lock.lock();
        writing_.clear();
        done_.notify_all();
    }
}

}  // namespace engine

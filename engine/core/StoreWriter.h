#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Writes the persistent stores (small files replaced whole: preferences, the save file)
/// on a thread of its own, so the frame never waits for the disk. A target without threads
/// (the browser) writes in the frame instead, when a write is due at the frame's call of
/// TakeFailures(): its files are in memory, and the page copies them to the browser's
/// storage after each write, off the frame. Only the newest
/// contents of each file are kept, so a burst of changes becomes one write, made within
/// `delay` of the first change or at once on Flush(). Every write is atomic and durable
/// (WriteFileAtomic): a kill at any moment leaves each file with its old or new contents.
class StoreWriter {
public:
    /// How one file is written; WriteFileAtomic unless a test replaces it.
    using FileWrite = std::function<bool(const std::filesystem::path&, const std::string&)>;

    explicit StoreWriter(std::chrono::milliseconds delay = std::chrono::milliseconds(500));
    /// Writes what is still queued, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    /// Queues `bytes` as the new contents of `file`, and of `copy` too when it is given (a
    /// last good copy kept beside a store). `failure` is the log line for a failed write.
    void Put(const std::filesystem::path& file, std::string bytes, std::string failure,
             std::filesystem::path copy = {});
    /// Starts writing what is queued without waiting for it (the window lost focus).
    void WriteNow();
    /// The contents queued for `file` and not yet on disk, if any.
    std::optional<std::string> Queued(const std::filesystem::path& file) const;
    /// Writes everything queued now and waits for it; returns the failures since the last
    /// call of Flush() or TakeFailures().
    std::vector<std::string> Flush();
    /// The failure lines of writes that have ended since the last call.
    std::vector<std::string> TakeFailures();
    /// Whether TakeFailures() has any to give (every frame asks; no lock).
    bool HasFailures() const { return failed_; }
    void SetFileWrite(FileWrite write);

    /// Removes the temporary files an interrupted write left in `folder` and below.
    static void RemoveLeftovers(const std::filesystem::path& folder);
    /// Whether caches (files the game can make again, such as rendered sound clips) are
    /// worth writing: not in the browser, where each write is copied to the page's storage
    /// with the saves, and a big one made late in a game would hold the saves' copy back.
    static bool KeepsCaches();

private:
    struct Job {
        std::string bytes;
        std::string failure;
        std::filesystem::path copy;
    };
    using Clock = std::chrono::steady_clock;
    void Loop();         // the writer thread
    void WriteQueued();  // without threads: writes everything queued, now
    void Write(const FileWrite& write, const std::filesystem::path& file, const Job& job);

    const std::chrono::milliseconds delay_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writer: work, a flush or the end
    std::condition_variable done_;  // Flush(): the queue is written
    std::map<std::filesystem::path, Job> queued_;
    std::map<std::filesystem::path, Job> writing_;
    std::vector<std::string> failures_;
    std::atomic<bool> failed_ = false;  // failures_ is not empty
    FileWrite write_;
    Clock::time_point due_;
    bool flushing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts after everything it reads
};

/// Writes `bytes` to `file` durably: a temporary file in the same folder, flushed and
/// synced, renamed over the old one, and the folder synced. False on any failure, in
/// which case the old file is untouched.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine

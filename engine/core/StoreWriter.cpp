/*
 * Replaces a file through a temporary sibling and does the store writer's work that is the same
 * with or without a thread. WriteFileAtomic writes and syncs the sibling, renames it over the
 * target, then syncs the folder. Write passes a job to the given write function and records its
 * failure line, which Flush() and TakeFailures() hand out.
 */
#include "engine/core/StoreWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempSuffix = ".tmp";

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes: if 6 of 10 are taken, the next call starts at
        // offset 6 with 4 left.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool WriteFileAtomic(const fs::path& file, const std::string& bytes) {
    fs::path tmp = file;
    tmp += kTempSuffix;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Synced before the rename, so the final name never points at contents that have not reached
    // the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    return SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
}

// Runs with the lock released (on the writer thread, where there is one); only
// `failures_` needs it.
void StoreWriter::Write(const FileWrite& write, const fs::path& file, const Job& job) {
    bool ok = write(file, job.bytes);
    // The copy is written only after the main file succeeded.
    if (ok && !job.copy.empty()) ok = write(job.copy, job.bytes);
    if (ok) return;
    std::lock_guard lock(mutex_);
    failures_.push_back(job.failure);
    failed_ = true;
}

std::optional<std::string> StoreWriter::Queued(const fs::path& file) const {
    std::lock_guard lock(mutex_);
    // The waiting job is newer than one being written, so it is looked up first.
    if (auto it = queued_.find(file); it != queued_.end()) return it->second.bytes;
    if (auto it = writing_.find(file); it != writing_.end()) return it->second.bytes;
    return std::nullopt;
}

void StoreWriter::RemoveLeftovers(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.path().extension() == kTempSuffix && entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
    }
}

}  // namespace engine

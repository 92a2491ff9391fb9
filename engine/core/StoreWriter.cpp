#include "engine/core/StoreWriter.h"

#include <utility>

#include "engine/core/Files.h"

namespace engine {

namespace fs = std::filesystem;

// Runs with the lock released (on the writer thread, where there is one); only
// `failures_` needs it.
void StoreWriter::Write(const FileWrite& write, const fs::path& file, const Job& job) {
    bool ok = write(file, job.bytes);
    if (ok && !job.copy.empty()) ok = write(job.copy, job.bytes);
    if (ok) return;
    std::lock_guard lock(mutex_);
    failures_.push_back(job.failure);
    failed_ = true;
}

std::optional<std::string> StoreWriter::Queued(const fs::path& file) const {
    std::lock_guard lock(mutex_);
    if (auto it = queued_.find(file); it != queued_.end()) return it->second.bytes;
    if (auto it = writing_.find(file); it != writing_.end()) return it->second.bytes;
    return std::nullopt;
}

void StoreWriter::RemoveLeftovers(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".tmp" && entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
    }
}

}  // namespace engine

#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/StoreWriter.h"

namespace engine {

/// Key-value store of 32-bit integers, kept as "prefs.json" in the persistent data folder
/// with a last good copy, "prefs.json.bak", beside it. Writes go to a StoreWriter, so the
/// frame never waits for the disk; reads see every write at once.
class Prefs {
public:
    /// Reads the store in `folder`; later writes go to `writer`. A damaged file is logged
    /// and renamed aside, and the last good copy is read in its place and written back as
    /// the store (so is a missing file beside a copy). A file that exists
    /// but cannot be read is logged and kept as it is: this run's changes are not written.
    void Open(const std::filesystem::path& folder, StoreWriter& writer);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int fallback = 0) const;
    /// Stores the value and queues the file's write; a failing write is logged.
    void SetInt(const std::string& key, int value);
    const std::filesystem::path& file() const { return file_; }

private:
    enum class Read { Missing, Unreadable, Damaged, Good };
    static Read ReadStore(const std::filesystem::path& file, std::map<std::string, int>& out,
                          std::string& why);
    void FallBack(const std::string& fault);
    /// Queues the store's write with the values as they are now.
    void Write();
    std::filesystem::path file_;
    std::filesystem::path copy_;
    StoreWriter* writer_ = nullptr;
    bool keepFile_ = false;  // it exists and cannot be read: never write over it
    std::map<std::string, int> values_;
};

/// Renames a damaged `file` to a free "<name>.damaged-N" beside it; returns the new path.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace engine

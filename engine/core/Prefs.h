#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace engine {

/// Key-value store of integers, kept as "prefs.json" in the persistent data folder.
/// Every write replaces the file atomically, so a crash leaves the old or the new store.
class Prefs {
public:
    /// Reads the store in `folder`. A damaged file is logged, renamed aside and read as empty.
    void Open(const std::filesystem::path& folder);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int fallback = 0) const;
    /// Stores the value and writes the file at once; a failing write is logged.
    void SetInt(const std::string& key, int value);
    const std::filesystem::path& file() const { return file_; }

private:
    bool WriteFile() const;
    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

/// Writes `bytes` to `file` durably: a temporary file in the same folder, flushed and
/// synced, renamed over the old one, and the folder synced. False on any failure, in
/// which case the old file is untouched.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes);

/// Renames a damaged `file` to a free "<name>.damaged-N" beside it; returns the new path.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace engine

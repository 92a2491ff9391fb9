#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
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
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    return SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
}

fs::path SetAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        return ec ? fs::path() : aside;
    }
}

void Prefs::Open(const fs::path& folder) {
    values_.clear();
    file_ = folder / "prefs.json";
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    bool valid = doc.is_object();
    if (valid) {
        for (auto& [k, v] : doc.items()) valid = valid && v.is_number_integer();
    }
    if (!valid) {
        fs::path aside = SetAside(file_);
        Log::Write("preferences file " + file_.string() + " is damaged; kept as " + aside.string() +
                   ", starting empty");
        return;
    }
    for (auto& [k, v] : doc.items()) values_[k] = v.get<int>();
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Engine::Get().trace.Begin("pref").Str("key", key).Int("value", value);
    if (!WriteFile()) Log::Write("cannot write preferences file " + file_.string());
}

bool Prefs::WriteFile() const {
    if (file_.empty()) return false;
    nlohmann::json doc(values_);
    return WriteFileAtomic(file_, doc.dump(1) + "\n");
}

}  // namespace engine

// Files on Windows: wide-character names, FlushFileBuffers and MoveFileEx.
#include "engine/core/Files.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Closes a file handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (ok()) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

bool WriteAll(HANDLE h, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 30));
        DWORD n = 0;
        if (!WriteFile(h, bytes.data() + done, want, &n, nullptr) || n == 0) return false;
        done += n;
    }
    return true;
}

bool WriteDurably(const fs::path& file, const std::string& bytes) {
    Handle h(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    return h.ok() && WriteAll(h.get(), bytes) && FlushFileBuffers(h.get());
}

}  // namespace

std::FILE* OpenFile(const fs::path& file, const char* mode) {
    std::wstring wide(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(file.c_str(), wide.c_str());
}

// MOVEFILE_WRITE_THROUGH returns only once the new name is on the disk: the folder's
// entry is durable, as the folder's fsync makes it on POSIX systems.
bool WriteFileAtomic(const fs::path& file, const std::string& bytes) {
    fs::path tmp = file;
    tmp += ".tmp";
    if (WriteDurably(tmp, bytes) &&
        MoveFileExW(tmp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(tmp.c_str());
    return false;
}

void* MapFileCopy(const fs::path& file, size_t bytes) {
    if (file.empty() || bytes == 0) return nullptr;
    Handle h(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!h.ok() || !GetFileSizeEx(h.get(), &size) || static_cast<size_t>(size.QuadPart) != bytes)
        return nullptr;
    Handle mapping(CreateFileMappingW(h.get(), nullptr, PAGE_WRITECOPY, 0, 0, nullptr));
    if (!mapping.ok()) return nullptr;
    // The view keeps the mapping alive after both handles are closed.
    return MapViewOfFile(mapping.get(), FILE_MAP_COPY, 0, 0, bytes);
}

void UnmapFileCopy(void* copy, size_t) {
    if (copy) UnmapViewOfFile(copy);
}

// Unlocking pages that are not locked takes them out of the process's working set; the
// unchanged ones stay in the system's file cache, to be read again from there or the disk.
void DropFileCopyPages(void* copy, size_t bytes) {
    if (copy) VirtualUnlock(copy, bytes);
}

}  // namespace engine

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

void* MapFileCopy(const fs::path& file, size_t bytes, std::string* fault) {
    if (fault) fault->clear();
    if (file.empty() || bytes == 0) return nullptr;
    Handle h(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.ok()) {
        const DWORD e = GetLastError();
        if (fault && e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND)
            *fault = "cannot open it (error " + std::to_string(e) + ")";
        return nullptr;
    }
    LARGE_INTEGER size{};
    if (GetFileType(h.get()) != FILE_TYPE_DISK) {
        if (fault) *fault = "not a regular file";
        return nullptr;
    }
    if (!GetFileSizeEx(h.get(), &size) || static_cast<size_t>(size.QuadPart) != bytes) {
        if (fault) *fault = "wrong length";
        return nullptr;
    }
    Handle mapping(CreateFileMappingW(h.get(), nullptr, PAGE_WRITECOPY, 0, 0, nullptr));
    void* view = mapping.ok() ? MapViewOfFile(mapping.get(), FILE_MAP_COPY, 0, 0, bytes) : nullptr;
    // The view keeps the mapping alive after both handles are closed.
    if (!view && fault) *fault = "cannot map it (error " + std::to_string(GetLastError()) + ")";
    return view;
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

// Files on Linux and other POSIX systems: fsync and rename.
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than asked: if 6 of 10 go out, the next call starts at byte 6 and
// sends 4.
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

// A rename changes the folder, so the folder needs its own fsync to make the new name durable.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::FILE* OpenFile(const fs::path& file, const char* mode) {
    return std::fopen(file.c_str(), mode);
}

bool WriteFileAtomic(const fs::path& file, const std::string& bytes) {
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is already in place here, so false means only that its name may not be durable.
    // A bare file name has an empty parent, hence ".".
    return SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
}

void* MapFileCopy(const fs::path& file, size_t bytes, std::string* fault) {
    std::string why;
    void* p = MAP_FAILED;
    if (!file.empty() && bytes != 0) {
        // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st {};
        if (fd < 0) {
            // A missing file returns null with no fault text, which tells it apart from an
            // unusable one.
            if (errno != ENOENT) why = std::strerror(errno);
        } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "not a regular file";
        } else if (static_cast<size_t>(st.st_size) != bytes) {
            why = "wrong length";
        } else {
            // MAP_PRIVATE keeps writes in this process; the file is unchanged.
            p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
            if (p == MAP_FAILED) why = std::strerror(errno);
        }
        // The mapping outlives the descriptor.
        if (fd >= 0) ::close(fd);
    }
    if (fault) *fault = why;
    return p == MAP_FAILED ? nullptr : p;
}

void UnmapFileCopy(void* copy, size_t bytes) {
    if (copy) ::munmap(copy, bytes);
}

void DropFileCopyPages(void* copy, size_t bytes) {
    // Later reads load the file's contents again, so changes made to the copy are lost.
    if (copy) ::madvise(copy, bytes, MADV_DONTNEED);
}

}  // namespace engine

/*
 * Converts paths to and from UTF-8 and reads a file whole, telling one that is absent from one
 * that is there but fails to open or read.
 */
#include "engine/core/Files.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FileRead ReadWholeFile(const fs::path& file, std::string& text, std::string& why) {
    std::FILE* f = OpenFile(file, "rb");
    if (!f && errno == ENOENT) return FileRead::Missing;
    if (!f) {
        why = std::strerror(errno);
        return FileRead::Unreadable;
    }
    // Collected apart from `text`, so a failure halfway leaves the caller's string as it was.
    std::string read;
    char chunk[16384];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) read.append(chunk, n);
    const bool failed = std::ferror(f) != 0;
    // Taken before fclose, which may change errno.
    if (failed) why = std::strerror(errno);
    std::fclose(f);
    if (failed) return FileRead::Unreadable;
    text = std::move(read);
    return FileRead::Good;
}

}  // namespace engine

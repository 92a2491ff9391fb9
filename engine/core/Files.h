#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The game's own strings (command line, logs, traces, messages) are UTF-8 on every system;
// a path is converted to and from them only here, never through the system's narrow code
// page. The system calls live in one file per system (engine/platform/Files.*.cpp).

/// The path that the UTF-8 text `utf8` names.
std::filesystem::path PathFromUtf8(std::string_view utf8);
/// The UTF-8 text of `path`, for messages and the trace.
std::string Utf8(const std::filesystem::path& path);

/// std::fopen for a file name of any characters.
std::FILE* OpenFile(const std::filesystem::path& file, const char* mode);

enum class FileRead { Good, Missing, Unreadable };
/// Reads all of `file` into `text`; on Unreadable, `why` says what the system said.
FileRead ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& why);

/// Writes `bytes` to `file` durably: a temporary file in the same folder, flushed to the
/// disk, put in the old one's place in one step, and the folder's entry made durable. False
/// on any failure, in which case the old file is untouched.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes);

/// A private, writable copy of `file` when it is a regular file exactly `bytes` long, mapped
/// into memory where the system can (later changes to the file leave it as it was); nullptr
/// otherwise, with `fault` (when given) saying why, empty for a missing file. Never waits on
/// a file that is not a regular one (a FIFO, a device). Released with UnmapFileCopy.
void* MapFileCopy(const std::filesystem::path& file, std::size_t bytes,
                  std::string* fault = nullptr);
void UnmapFileCopy(void* copy, std::size_t bytes);
/// Gives the memory of an unchanged mapped copy back to the system; the pages are read from
/// the file again when next touched.
void DropFileCopyPages(void* copy, std::size_t bytes);

}  // namespace engine

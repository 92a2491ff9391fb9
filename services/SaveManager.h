#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

/// The save file "data.dat" in the persistent data folder: one PlayerData record. Class
/// level only; the fields are what the last successful load read (or what a new file got).
class SaveManager {
public:
    static inline int32_t level = 0;
    static inline int32_t highScore = 0;
    static inline int32_t audioEnabled = 1;
    static inline int32_t playCounts = 0;
    static inline std::string fileName = "data.dat";

    /// Queues the record from the fields with the engine's store writer, which replaces
    /// the file atomically off the frame thread.
    static void SaveFile();
    /// Creates the file from the fields when it is missing, else reads it (or the record
    /// still queued for it) into the fields. A file that is not a PlayerData record is
    /// logged and left as it is, and so are the fields.
    static void LoadFile();

    /// The file's path; empty when the engine has no persistent data folder.
    static std::filesystem::path Path();
    static void ResetClassState();
};

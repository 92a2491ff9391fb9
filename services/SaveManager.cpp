#include "services/SaveManager.h"

#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/StoreWriter.h"
#include "services/PlayerData.h"

namespace fs = std::filesystem;

namespace {

const bool kClassStateResets = (engine::StaticState::Add(&SaveManager::ResetClassState), true);

// A real record is about 150 bytes; anything far larger is not ours and is not read in.
constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

void Fail(const std::string& why) {
    engine::Log::Write(SaveManager::fileName + ": " + why);
}

}  // namespace

void SaveManager::ResetClassState() {
    level = 0;
    highScore = 0;
    audioEnabled = 1;
    playCounts = 0;
    fileName = "data.dat";
}

fs::path SaveManager::Path() {
    const fs::path& folder = engine::DataDir();
    return folder.empty() ? fs::path() : folder / fileName;
}

void SaveManager::SaveFile() {
    if (engine::InDemo()) return;  // demo play keeps nothing
    const fs::path path = Path();
    if (path.empty()) return Fail("no persistent data folder, not saved");
    PlayerData d;
    d.level = level;
    d.highScore = highScore;
    d.audioEnabled = audioEnabled;
    d.playCounts = playCounts;
    engine::PutStore(path, d.ToNrbf(), fileName + ": cannot be written");
}

void SaveManager::LoadFile() {
    const fs::path path = Path();
    if (path.empty()) return Fail("no persistent data folder, not loaded");
    // A record still on its way to the disk is what the file will hold.
    std::optional<std::string> bytes = engine::QueuedStore(path);
    if (!bytes) {
        std::error_code ec;
        if (!fs::exists(path, ec)) return SaveFile();  // the fields are what it will hold
        const std::uintmax_t size = fs::file_size(path, ec);
        if (ec || size > kMaxFileSize)
            return Fail("cannot be read or is too large to be a save file");
        std::ifstream in(path, std::ios::binary);
        bytes.emplace(static_cast<size_t>(size), '\0');
        if (!in.read(bytes->data(), static_cast<std::streamsize>(bytes->size())))
            return Fail("cannot be read");
    }
    std::string error;
    const std::optional<PlayerData> d = PlayerData::FromNrbf(*bytes, error);
    if (!d) return Fail("not loaded: " + error);
    level = d->level;
    highScore = d->highScore;
    audioEnabled = d->audioEnabled;
    playCounts = d->playCounts;
}

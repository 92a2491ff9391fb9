// The preferences file's bytes, read from a folder as at start-up. A damaged file is set
// aside by the reader, so each input writes its file afresh.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzEngine.h"
#include "engine/core/StoreWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        std::string tmpl = (fs::temp_directory_path() / "grumbo-fuzz-prefs-XXXXXX").string();
        return fs::path(::mkdtemp(tmpl.data()));
    }();
    fuzzing::SharedEngine();  // logs of a damaged file go to its (closed) trace
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
    std::ofstream(folder / "prefs.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::StoreWriter writer;
    engine::Prefs prefs;
    prefs.Open(folder, writer);
    prefs.GetInt("best");
    return 0;
}

/*
 * Supplies what the tests run on: temporary folders, a headless engine with a readable trace,
 * reduced copies of the game data, and runs of the game binary. TestEngine keeps its save data and
 * trace in one TempDir, and Trace and Events read the game's behaviour back from that file. The
 * asset functions build their folder on first use and share it for the rest of the program. The
 * RunGrumbo functions build a shell command and leave the running to RunCommand.
 */
#include "support/TestEngine.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "engine/shell/Runner.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "grumbo-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so tmpl holds the real name afterwards. On
    // failure the path stays empty, and the destructor then removes nothing.
    path_ = ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failed removal there instead of throwing a
    // filesystem error out of a destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

TestEngine::TestEngine(fs::path assets, uint64_t seed, bool installSystems) {
    // Comes before the engine is built, so it starts from fresh static state whatever ran earlier.
    engine::StaticState::ResetAll();
    tracePath_ = data_.path() / "trace.jsonl";
    engine::EngineOptions o;
    o.headless = true;
    o.seed = seed;
    o.assets = std::move(assets);
    o.dataDir = data_.path();
    o.tracePath = tracePath_.string();
    engine_ = std::make_unique<engine::Engine>(o);
    if (installSystems) engine::InstallSystems(*engine_);
}

TestEngine::~TestEngine() {
    // The engine goes first, while its data folder still exists and before the static state is
    // reset. The folder is removed last, as data_ is destroyed after this body.
    engine_.reset();
    engine::StaticState::ResetAll();
}

void TestEngine::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
}

std::vector<nlohmann::json> TestEngine::Trace() {
    // Without the flush, events still in the buffer would be missing from the file. Each call
    // reads the whole trace from the start.
    engine_->trace.Flush();
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadFile(tracePath_));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::vector<nlohmann::json> TestEngine::Events(const std::string& ev) {
    std::vector<nlohmann::json> out;
    for (auto& e : Trace())
        if (e["ev"] == ev) out.push_back(e);
    return out;
}

namespace {

/// Fills `folder` with a copy of the game's data whose level scenes leave out every
/// included part whose name starts with one of `prefixes`; the rest is linked.
void CopyDataLeavingOut(const fs::path& folder, const std::vector<std::string>& prefixes) {
    const fs::path data = GRUMBO_DATA_DIR;
    // Links everything but the scenes, which need a real folder: a file written through a link
    // would land in the game's own data.
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "scenes")
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    fs::create_directories(folder / "scenes");
    for (const auto& entry : fs::directory_iterator(data / "scenes")) {
        const fs::path to = folder / "scenes" / entry.path().filename();
        if (entry.path().extension() != ".json") {
            fs::create_symlink(entry.path(), to);
            continue;
        }
        nlohmann::json scene = nlohmann::json::parse(ReadFile(entry.path()));
        // A scene without an include list is written out with its content unchanged.
        if (auto include = scene.find("include"); include != scene.end()) {
            nlohmann::json kept = nlohmann::json::array();
            for (const auto& part : *include) {
                const std::string name = part.get<std::string>();
                bool out = false;
                // A match at position 0 means the name starts with the prefix; one match is enough
                // to drop the part.
                for (const std::string& p : prefixes) out |= name.rfind(p, 0) == 0;
                if (!out) kept.push_back(part);
            }
            *include = kept;
        }
        WriteFile(to, scene.dump(2));
    }
}

}  // namespace

const fs::path& CalmAssets() {
    static const TempDir folder;
    // The comma expression turns a void call into a value for a static, so the copy runs once, on
    // the first call. folder is declared above it because the copy needs its path, and it lasts
    // until the program exits.
    static const bool made = (CopyDataLeavingOut(folder.path(), {"flyers", "caterpillars"}), true);
    (void)made;
    return folder.path();
}

const fs::path& AssetsWithoutCaterpillars() {
    static const TempDir folder;
    static const bool made = (CopyDataLeavingOut(folder.path(), {"caterpillars"}), true);
    (void)made;
    return folder.path();
}

namespace {
int RunCommand(const std::string& cmd, std::string* output) {
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    std::string text;
    // Reads until the output ends, before pclose waits for the child; a child with much to print
    // could otherwise block on a full pipe.
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) text.append(buf.data(), n);
    int status = ::pclose(p);
    if (output) *output = text;
    // Gives -1 for a child ended by a signal, the same as for a failed popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

int RunGrumbo(const std::string& args, std::string* output) {
    // popen captures standard output only, so 2>&1 sends the error output along with it. The shell
    // splits args into words.
    return RunCommand(std::string(GRUMBO_BINARY) + " " + args + " 2>&1", output);
}

int RunGrumbo(const fs::path& assets, const std::string& args, std::string* output) {
    // The assignment before the command applies to that one run, and the quotes keep a path with
    // spaces together.
    return RunCommand("GRUMBO_ASSETS='" + assets.string() + "' " + std::string(GRUMBO_BINARY) +
                          " " + args + " 2>&1",
                      output);
}

int RunGrumboWithEnv(const std::string& env, const std::string& args, std::string* output) {
    return RunCommand("env " + env + " " + std::string(GRUMBO_BINARY) + " " + args + " 2>&1",
                      output);
}

std::string ReadFile(const fs::path& p) {
    // A file that cannot be opened gives an empty string, the same as an empty file. Binary mode
    // keeps the bytes exact, which the save file comparisons need.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    // Creates missing parent folders first, as ofstream does not. An existing file is replaced,
    // and the bytes are flushed when out is destroyed on return.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

}  // namespace testing_support

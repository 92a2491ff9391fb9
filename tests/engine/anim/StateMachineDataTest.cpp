/*
 * Feeds state machine JSON to the engine and checks what it accepts, what it refuses and what the
 * refusal says. Broken machines are written into a temporary data folder and opened from there,
 * one test for each row of a table. Clip lengths and frame lookup are checked on a machine parsed
 * straight from text. The last test parses the machines of the game's data folder and looks up
 * their frames in its art library.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Data.h"
#include "engine/gfx/Art.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

// A data folder holding one machine file, "anim/Bad.json", with `text`.
struct Folder {
    // A member, because Error() opens the folder after the constructor has returned.
    TempDir dir;
    explicit Folder(const std::string& text, const std::string& scene = "") {
        WriteFile(dir.path() / "layers.json", "[\"Default\"]");
        fs::create_directories(dir.path() / "anim");
        WriteFile(dir.path() / "anim" / "Bad.json", text);
        // Without scene text the folder holds just the layer list and the machine, so an error
        // can't come from a scene.
        if (!scene.empty()) {
            fs::create_directories(dir.path() / "scenes");
            WriteFile(dir.path() / "scenes" / "scene0.json", scene);
        }
    }
    // The DataError message of loading the folder; empty if it loads.
    std::string Error() const {
        Data data;
        // A fault may show up on opening the folder or on building the system, so both are inside.
        // Only DataError is turned into text; another kind of exception escapes and fails the
        // test.
        try {
            data.Open(dir.path());
            AnimationSystem system(data);
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
};

struct BadCase {
    // Also the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* json;
    const char* says;  // a part of the message that names the fault
};

// `says` is looked for as a substring, so the empty one of NotJson matches any message: that row
// checks only that the file is refused and named.
const BadCase kBad[] = {
    {"NotJson", R"({"states": [)", ""},
    {"NoStates", R"({"initial": "A"})", "\"states\""},
    {"EmptyStates", R"({"states": []})", "\"states\""},
    {"UnknownTopKey",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"]}], "anys": []})",
     "unknown key \"anys\""},
    {"UnknownStateKey",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"], "lop": true}]})",
     "unknown key \"lop\""},
    {"DuplicateState",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"]}, {"name": "A", "frameTime": 0.1, "frames": ["a/b"]}]})",
     "second state called \"A\""},
    {"NoFrames", R"({"states": [{"name": "A", "frames": []}]})", "\"frames\""},
    {"FrameWithoutDuration", R"({"states": [{"name": "A", "frames": ["a/b"]}]})", "frameTime"},
    {"ZeroDuration", R"({"states": [{"name": "A", "frames": [{"sprite": "a/b", "duration": 0}]}]})",
     "above 0"},
    {"NegativeFrameTime", R"({"states": [{"name": "A", "frameTime": -1, "frames": ["a/b"]}]})",
     "above 0"},
    {"EmptySpriteName", R"({"states": [{"name": "A", "frameTime": 0.1, "frames": [""]}]})",
     "sprite"},
    {"TransitionToNowhere",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"], "transitions": [{"to": "B", "trigger": "T"}]}]})",
     "no state \"B\""},
    {"TransitionWithNoCondition",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"], "transitions": [{"to": "A"}]}]})",
     "\"trigger\" or \"atEnd\""},
    {"RestartOnAStateTransition",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"], "transitions": [{"to": "A", "trigger": "T", "restart": true}]}]})",
     "any-state"},
    {"AnyStateAtEnd",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"]}], "any": [{"to": "A", "atEnd": true}]})",
     "clip's end"},
    {"AnyStateWithoutTrigger",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"]}], "any": [{"to": "A"}]})",
     "\"trigger\""},
    {"UnknownInitial",
     R"({"initial": "Z", "states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"]}]})",
     "\"Z\""},
    {"LoopNotABool",
     R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"], "loop": 1}]})", "\"loop\""},
    {"TriggersNotNames",
     R"({"triggers": [1], "states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"]}]})",
     "\"triggers\""},
};

// gtest finds this through the argument's namespace and prints the row's name in place of its raw
// bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadMachine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMachine, IsRefusedNamingTheFileAndFault) {
    Folder f(GetParam().json);
    const std::string error = f.Error();
    // Checked first and fatally: with an empty message the searches below would only repeat the
    // same failure.
    ASSERT_FALSE(error.empty());
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, BadMachine, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// A names B before B has been listed, so a target can be checked only once all states are known.
TEST(MachineData, TransitionsMayNameStatesListedLater) {
    Folder f(R"({"states": [
        {"name": "A", "frameTime": 0.1, "frames": ["a/b"], "transitions": [{"to": "B", "atEnd": true}]},
        {"name": "B", "frameTime": 0.1, "frames": ["a/c"]}]})");
    EXPECT_EQ(f.Error(), "");
}

// The machine is fine and the fault is in the scene, so the message must name the scene's file.
// Error() never loads a scene, which means the reference is checked before one is started.
TEST(MachineData, AnimatorNamingAMissingMachineIsRefusedNamingTheScene) {
    Folder f(
        R"({"states": [{"name": "A", "frameTime": 0.1, "frames": ["a/b"]}]})",
        R"({"objects": [{"name": "X", "components": [{"type": "Animator", "controller": "Gone"}]}]})");
    const std::string error = f.Error();
    EXPECT_NE(error.find("scene0.json"), std::string::npos) << error;
    EXPECT_NE(error.find("\"Gone\""), std::string::npos) << error;
}

// A bare frame name takes the state's frameTime, while an object brings its own duration. Clip "L"
// is therefore 0.1 + 0.3 = 0.4 s long, and time 0.45 falls 0.05 s into its second round.
TEST(MachineData, ClipLengthAndFrameLookup) {
    auto m = anim::ParseStateMachine(nlohmann::json::parse(R"({"states": [
        {"name": "L", "frameTime": 0.1, "frames": ["a/1", {"sprite": "a/2", "duration": 0.3}]},
        {"name": "O", "loop": false, "frameTime": 0.1, "frames": ["a/1", "a/2"]}]})"),
                                     "T", "T.json");
    const anim::Clip& loop = m.states[0].clip;
    EXPECT_DOUBLE_EQ(loop.length, 0.4);
    EXPECT_EQ(loop.At(0.05).sprite, "a/1");
    EXPECT_EQ(loop.At(0.1).sprite, "a/2");   // a frame begins exactly at its start time
    EXPECT_EQ(loop.At(0.45).sprite, "a/1");  // wrapped
    const anim::Clip& once = m.states[1].clip;
    // Clip "O" is 0.2 s long and doesn't loop, so 5.0 is far past its end.
    EXPECT_EQ(once.At(5.0).sprite, "a/2");  // holds its last frame
}

// Every machine the game ships loads, and every frame names a sprite of the art library.
TEST(MachineData, ShippedMachinesNameOnlyExistingSprites) {
    Data data;
    data.Open(GRUMBO_DATA_DIR);
    ArtLibrary art;
    art.Load(GRUMBO_DATA_DIR);
    // Counted so that a folder without machine files fails the test instead of passing with
    // nothing checked.
    int machines = 0;
    for (auto& entry : fs::directory_iterator(fs::path(GRUMBO_DATA_DIR) / "anim")) {
        if (entry.path().extension() != ".json") continue;
        ++machines;
        auto m = anim::ParseStateMachine(ReadJsonFile(entry.path()), entry.path().stem().string(),
                                         entry.path().string());
        for (const auto& s : m.states)
            for (const auto& frame : s.clip.frames)
                EXPECT_NE(art.Find(frame.sprite), nullptr)
                    << entry.path().filename() << " state " << s.name << ": " << frame.sprite;
    }
    EXPECT_GT(machines, 0);
    // The loop above parsed the files one by one; this builds the system from the opened folder as
    // the engine's user would.
    EXPECT_NO_THROW(AnimationSystem{data});
}

}  // namespace

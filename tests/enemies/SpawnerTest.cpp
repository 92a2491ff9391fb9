#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "enemies/BeeController1.h"
#include "enemies/BeeController4.h"
#include "enemies/FlyerBoard.h"
#include "enemies/PathFlyer.h"
#include "enemies/SpawnerDataCheck.h"
#include "rules/TotalSpawner.h"

namespace {

using enemies_test::FlyerBoard;
using enemies_test::json;

// The board with the game's paths and spawners of the game's own templates; every limit
// starts at 0.
class SpawnerTest : public ::testing::Test {
protected:
    FlyerBoard b;

    // The paths go in before any spawner, since a spawner whose template names a missing path
    // throws when it is made. The statics outlive a test, so limits and speeds are set again each
    // time.
    SpawnerTest() {
        const json part = json::parse(
            testing_support::ReadFile(std::string(GRUMBO_DATA_DIR) + "/scenes/parts/paths.json"));
        b.Make(part["objects"][0]);
        ScoreManager::totalBee1 = ScoreManager::totalBee2 = ScoreManager::totalBee3 = 0;
        ScoreManager::totalBee4 = ScoreManager::totalButter = 0;
        ScoreManager::beeSpeed1 = ScoreManager::beeSpeed2 = ScoreManager::beeSpeed3 = 2;
        ScoreManager::beeSpeed4 = 2;
    }
    // `fields` is taken by value because the type is added to it. The type name also serves as the
    // object's name.
    engine::GameObject& Spawner(const std::string& type, engine::Vec2 at, json fields) {
        fields["type"] = type;
        return b.Make({{"name", type}, {"position", {at.x, at.y}}, {"components", {fields}}});
    }
    // A spawner that knows all five kinds. Which of them appear is left to the limits: a kind
    // whose total is 0 stays away.
    engine::GameObject& Mixed(const std::string& type, engine::Vec2 at) {
        return Spawner(type, at,
                       {{"bee", "BlueBee"},
                        {"bee2", "SplitBee"},
                        {"bee3", "DashBee"},
                        {"bee4", "Bee4"},
                        {"butterfly", "Butterfly"}});
    }
    // Searches the whole world afresh on each call. Objects marked for destruction are still in
    // the world until they are cleared, so they are left out here. T may be a base class:
    // Alive<PathFlyer> finds every kind. The pointers should not be kept across frames, as a flyer
    // may be gone by then.
    template <class T>
    std::vector<T*> Alive() {
        std::vector<T*> out;
        b.e->world.ForEach([&](engine::GameObject& go) {
            if (auto* t = go.GetComponent<T>(); t && !go.pendingDestroy()) out.push_back(t);
        });
        return out;
    }
    // Runs `frames` frames; the most flyers of class T alive at once at the end of a frame.
    template <class T>
    size_t MostAlive(int frames) {
        // Sampled after each frame, so a flyer made and removed within one frame is not noticed.
        size_t most = 0;
        for (int i = 0; i < frames; ++i) {
            b.e.Frames(1);
            most = std::max(most, Alive<T>().size());
        }
        return most;
    }
};

TEST_F(SpawnerTest, MakesItsFlyerAsAChildAtItsPlaceAndTellsItsSide) {
    ScoreManager::totalBee1 = 1;
    engine::GameObject& spawner = Mixed("SpawnerController1", {2.9f, 1.8f});
    int frames = 0;
    while (Alive<BeeController1>().empty() && frames < 200) {
        b.e.Frames(1);
        ++frames;
    }
    // Three seconds are 180 frames, and one more is allowed for the frame in which the flyer is
    // made. The loop's limit of 200 lies above that, so a late flyer fails here rather than
    // hanging the test.
    EXPECT_LE(frames, 181);  // within 3 s
    ASSERT_EQ(Alive<BeeController1>().size(), 1u);
    BeeController1& bee = *Alive<BeeController1>()[0];
    EXPECT_EQ(bee.gameObject().parent(), &spawner);
    // The spawner at x = 2.9 is on the right, which is side -1 with path ids from 35 up. A flyer
    // from the left has side 1, as the Bee4 test below shows.
    EXPECT_EQ(bee.spawnerID, -1);
    EXPECT_TRUE(bee.enablePickFlower);
    EXPECT_EQ(bee.gameObject().tag, "BeePickFlower");
    EXPECT_GE(bee.pathID, 35);
    EXPECT_EQ(ScoreManager::numBee1, 1);
    const auto spawn = b.e.Events("spawn");
    ASSERT_FALSE(spawn.empty());
    EXPECT_FLOAT_EQ(spawn.back()["x"].get<float>(), 2.9f);
    EXPECT_EQ(spawn.back()["id"], bee.gameObject().id());  // the id the flyer's events use
    // Copied out first, because the bee no longer exists once the frame has run.
    const uint64_t id = bee.gameObject().id();
    engine::Destroy(bee.gameObject());
    b.e.Frames(1);
    EXPECT_EQ(b.e.Events("destroy").back()["id"], id);
}

TEST_F(SpawnerTest, AKindSpawnerLeavesBee4sAsTheirTemplateMadeThem) {
    ScoreManager::totalBee4 = 1;
    Spawner("SpawnerBee4Left", {-2.9f, 1.2f}, {{"bee4", "Bee4"}});
    // Run only to let time pass; 200 frames are more than the three seconds a first flyer may
    // take.
    MostAlive<BeeController4>(200);
    ASSERT_EQ(Alive<BeeController4>().size(), 1u);
    EXPECT_EQ(Alive<BeeController4>()[0]->spawnerID, 1);
    EXPECT_LE(Alive<BeeController4>()[0]->pathID, 33);
}

TEST_F(SpawnerTest, OneAliveAtOnceWithLimitOneAndTheNextWithinThreeSecondsOfItsEnd) {
    ScoreManager::totalBee4 = 1;
    Mixed("SpawnerController", {-2.9f, 1.8f});
    Mixed("SpawnerController1", {2.9f, 1.8f});
    Spawner("SpawnerBee4Left", {-2.9f, 1.2f}, {{"bee4", "Bee4"}});
    // Ten seconds with three spawners that can all make a Bee4. A limit kept by each spawner for
    // itself would show up to three at once.
    EXPECT_EQ(MostAlive<BeeController4>(600), 1u);
    ASSERT_EQ(Alive<BeeController4>().size(), 1u);

    // The spawn switch takes it away; nothing comes while the switch stays on.
    TotalSpawner::instance->Unenable();
    // The first sample comes after one frame, so the bee has to be gone by then. 400 frames are
    // more than twice the three-second wait, so an ordinary pause cannot pass for the switch
    // working.
    EXPECT_EQ(MostAlive<BeeController4>(400), 0u);
    // The count has to come back down with the bee: left at 1 it would fill the limit of 1.
    EXPECT_EQ(ScoreManager::numBee4, 0);
    TotalSpawner::instance->DoEnable();
    int frames = 0;
    while (Alive<BeeController4>().empty() && frames < 300) {
        b.e.Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 181);
}

TEST_F(SpawnerTest, LimitTwoCountsBothSidesTogether) {
    ScoreManager::totalButter = 2;
    // The one-kind spawners call this field "butterFly", while the mixed ones call it "butterfly".
    Spawner("SpawnerButterLeft", {-2.9f, 2.1f}, {{"butterFly", "Butterfly"}});
    Spawner("SpawnerButterRight", {2.9f, 2.1f}, {{"butterFly", "Butterfly"}});
    Mixed("SpawnerController", {-2.9f, 1.8f});
    Mixed("SpawnerController1", {2.9f, 1.8f});
    // 40 seconds, long enough for both sides to get a turn. Only the butterfly limit is above 0,
    // so counting every PathFlyer counts butterflies.
    EXPECT_EQ(MostAlive<PathFlyer>(60 * 40), 2u);
    std::set<int> sides;
    for (auto& ev : b.e.Events("enemy"))
        if (ev["what"] == "setup") sides.insert(ev["side"].get<int>());
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
    // The running count must agree with the flyers really there, or the limit would drift over a
    // long game.
    EXPECT_EQ(ScoreManager::numButter, static_cast<int>(Alive<PathFlyer>().size()));
}

TEST_F(SpawnerTest, LimitZeroMakesNothing) {
    Mixed("SpawnerController", {-2.9f, 1.8f});
    Mixed("SpawnerController1", {2.9f, 1.8f});
    Spawner("SpawnerBee2Controller1", {-2.9f, 2}, {{"bee2", "SplitBee"}});
    Spawner("SpawnerBee3Right", {2.9f, 1.4f}, {{"bee3", "DashBee"}});
    // The fixture left every limit at 0, so neither mixed nor one-kind spawners may make anything
    // in 20 seconds.
    EXPECT_EQ(MostAlive<PathFlyer>(60 * 20), 0u);
}

TEST(SpawnerData, ATemplateWhosePathsAreNotInTheSceneStopsItWithOneLine) {
    FlyerBoard b;  // holds the path "Line" only
    const auto make = [&](const char* type, const char* field, const char* tmpl) {
        b.Make({{"name", "Spawner"}, {"components", {{{"type", type}, {field, tmpl}}}}});
    };
    // The first case has the right component but paths missing from the board. The second hands a
    // DashBee spawner a template without the component it needs.
    const struct {
        const char* type;
        const char* field;
        const char* tmpl;
        const char* names;
    } cases[] = {
        {"SpawnerBee3Left", "bee3", "DashBee", "DashBee.json: PathToFollow[0] 'DasherPath0'"},
        {"SpawnerBee3Left", "bee3", "BlueBee", "BlueBee.json: no BeeController3"},
    };
    for (const auto& c : cases) {
        try {
            make(c.type, c.field, c.tmpl);
            // Reached only if no exception came; without it a spawner that accepts bad data would
            // pass the test.
            ADD_FAILURE() << c.tmpl << ": no data error";
        } catch (const engine::DataError& e) {
            const std::string line = e.what();
            EXPECT_NE(line.find(c.names), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

// The start-up check reads the scenes' descriptions: a path it cannot see there is a
// fault, unless an object made from a template may hold it (that scene's own build checks).
TEST(SpawnerData, TheStartUpCheckLeavesPathsInTemplateCopiesToTheSceneBuild) {
    testing_support::TestEngine e;
    e->data.PutTemplate("APath",
                        R"({"name": "APath", "components": [{"type": "PathController"}]})");
    const std::string spawner =
        R"({"name": "S", "components": [{"type": "SpawnerBee4Left", "bee4": "Bee4"}]})";
    e->data.PutScene(7, R"({"objects": [)" + spawner + "]}", "scene7");
    try {
        SpawnerDataCheck::Run(e->data);
        ADD_FAILURE() << "no data error";
    } catch (const engine::DataError& err) {
        EXPECT_NE(std::string(err.what()).find("'StealerPath0': no such path in scene 7"),
                  std::string::npos)
            << err.what();
    }
    e->data.PutScene(7, R"({"objects": [{"template": "APath"}, )" + spawner + "]}", "scene7");
    EXPECT_NO_THROW(SpawnerDataCheck::Run(e->data));
}

// Only the paths a flyer of the spawner's side can draw need the points of every waypoint
// event; a short path that it never draws is no fault.
TEST(SpawnerData, OnlyThePathsAFlyerDrawsMustBeLongEnough) {
    const struct {
        const char* spawner;
        const char* path;  // cut to three points
        bool fault;
    } cases[] = {
        {"SpawnerBee4Left", "StealerPath6", false},   // between two blocks of side one
        {"SpawnerBee4Right", "StealerPath0", false},  // side one's only
        {"SpawnerBee4Right", "StealerPath41", false}, {"SpawnerBee4Left", "StealerPath5", true},
        {"SpawnerBee4Right", "StealerPath68", true},
    };
    for (const auto& c : cases) {
        FlyerBoard b;
        json paths = json::parse(
            testing_support::ReadFile(std::string(GRUMBO_DATA_DIR) + "/scenes/parts/paths.json"));
        for (json& path : paths["objects"][0]["children"])
            if (path["name"] == c.path) path["points"] = {0, 0, 1, 1, 2, 2};
        b.Make(paths["objects"][0]);
        std::string fault;
        try {
            b.Make(
                {{"name", "Spawner"}, {"components", {{{"type", c.spawner}, {"bee4", "Bee4"}}}}});
        } catch (const engine::DataError& e) {
            fault = e.what();
        }
        if (!c.fault) {
            EXPECT_EQ(fault, "") << c.spawner << " " << c.path;
            continue;
        }
        EXPECT_NE(fault.find(std::string("'") + c.path + "': 3 points, 57 needed"),
                  std::string::npos)
            << fault;
    }
}

}  // namespace

namespace {

// A copy of the game's data in `dir` whose templates pass through `edit` (name, template).
void CopyDataEditingTemplates(const std::filesystem::path& dir,
                              const std::function<void(const std::string&, json&)>& edit) {
    const std::filesystem::path data = GRUMBO_DATA_DIR;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename() != "templates")
            std::filesystem::create_symlink(entry.path(), dir / entry.path().filename());
    std::filesystem::create_directories(dir / "templates");
    for (const auto& entry : std::filesystem::directory_iterator(data / "templates")) {
        json t = json::parse(testing_support::ReadFile(entry.path()));
        edit(entry.path().stem().string(), t);
        testing_support::WriteFile(dir / "templates" / entry.path().filename(), t.dump());
    }
}

// Runs the headless game over `assets` for no frames; its exit code, with what it wrote.
int StartOnly(const std::filesystem::path& assets, int scene, std::string& out) {
    return testing_support::RunGrumbo(assets,
                                      "--headless --scene " + std::to_string(scene) +
                                          " --seconds 0 --data-dir " + (assets / "d").string(),
                                      &out);
}

// The game's data with the dashing bee's path list cut short.
TEST(SpawnerData, TheGameStopsBeforeTheFirstFrameOnAShortPathList) {
    testing_support::TempDir dir;
    CopyDataEditingTemplates(dir.path(), [](const std::string& name, json& t) {
        if (name == "DashBee") t["components"].back()["PathToFollow"].erase(30);
    });
    std::string out;
    EXPECT_EQ(StartOnly(dir.path(), 1, out), 1);
    EXPECT_NE(out.find("DashBee.json: PathToFollow holds 30 paths, 31 needed"), std::string::npos)
        << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

// Every flyer template is checked at start-up, whichever scene comes first: a component
// type that is not a class name, or a path given as a number, is one line naming the file
// (the type once escaped the spawners' check as a JSON error and aborted the game).
TEST(SpawnerData, ADamagedFlyerTemplateStopsTheStartWhateverTheScene) {
    const struct {
        const char* tmpl;
        int scene;
        bool numberPath;  // else the first component's type is true
        const char* line;
    } cases[] = {
        {"BlueBee", 1, false, "BlueBee.json: components[0]: \"type\" must be a class name"},
        {"BlueBee", 0, false, "BlueBee.json: components[0]: \"type\" must be a class name"},
        {"Bee4", 0, false, "Bee4.json: components[0]"},
        {"Butterfly", 0, false, "Butterfly.json: components[0]"},
        {"DashBee", 0, false, "DashBee.json: components[0]"},
        {"SplitBee", 0, false, "SplitBee.json: components[0]"},
        {"DashBee", 0, true, "DashBee.json: PathToFollow[0] '5': expected a path name"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        CopyDataEditingTemplates(dir.path(), [&](const std::string& name, json& t) {
            if (name != c.tmpl) return;
            if (c.numberPath)
                t["components"].back()["PathToFollow"][0] = 5;
            else
                t["components"][0]["type"] = true;
        });
        std::string out;
        EXPECT_EQ(StartOnly(dir.path(), c.scene, out), 1)
            << c.tmpl << " " << c.scene << ": " << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

}  // namespace

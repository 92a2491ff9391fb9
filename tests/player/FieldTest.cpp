#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Input.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;
using testing_support::TempDir;
using testing_support::TestEngine;

/// The game's own data with one scene: the play field and the player parts, and nothing
/// else that moves.
class FieldData {
public:
    explicit FieldData(const std::string& field = "field", int sceneType = 1) {
        const fs::path data = GRUMBO_DATA_DIR;
        for (const char* item :
             {"layers.json", "physics.json", "templates", "anim", "art", "fonts"})
            if (fs::exists(data / item))
                fs::create_directory_symlink(data / item, dir_.path() / item);
        fs::create_directories(dir_.path() / "scenes");
        fs::create_directory_symlink(data / "scenes" / "parts", dir_.path() / "scenes" / "parts");
        testing_support::WriteFile(dir_.path() / "scenes" / "scene1.json",
                                   R"({"include": [")" + field + R"(", "player"], "objects": [
                 {"name": "GameManager", "components": [{"type": "GameManagerController", "scenesNumber": )" +
                                       std::to_string(sceneType) + "}]}]}");
    }
    fs::path path() const { return dir_.path(); }

private:
    TempDir dir_;
};

class Field : public testing::Test {
protected:
    FieldData data;
    TestEngine e{data.path()};
    PlayerController* p = nullptr;

    void SetUp() override {
        e->LoadSceneNow(1);
        e.Frames(1);
        p = PlayerController::instance.get();
        ASSERT_NE(p, nullptr);
    }
    engine::Vec3 pos() const { return p->gameObject().position(); }
    /// Holds a key for `frames` frames, then lets what it started finish.
    void Hold(Key k, int frames) {
        e->input.Queue(k, true);
        e.Frames(frames);
        e->input.Queue(k, false);
        e.Frames(90);
    }
    void Press(const char* button, bool down) {
        engine::GameObject* go = engine::Find(button);
        ASSERT_NE(go, nullptr) << button;
        engine::PressObject(*go, down);
    }
};

TEST_F(Field, TheCharacterStandsOnTheBottomFloorBetweenTheSideLimits) {
    e.Frames(60);
    EXPECT_FLOAT_EQ(pos().y, -2.9f);
    EXPECT_EQ(p->playerSprite->sprite, "player/left0");
    Hold(Key::Right, 180);
    EXPECT_NEAR(pos().x, 1.8f, 1e-4);
    Hold(Key::Left, 180);
    EXPECT_NEAR(pos().x, -1.8f, 1e-4);
    EXPECT_FLOAT_EQ(pos().y, -2.9f);
    EXPECT_EQ(p->playerSprite->sprite.rfind("player/left", 0), 0u);
}

TEST_F(Field, ARouteUpTheSideFloorsAndDownThroughTheGrate) {
    struct Move {
        Key key;
        int frames;
        float x, y;
    };
    // A step takes 5 frames, chained on the bottom floor and 6 apart elsewhere. Right to
    // under the second floor, two hops to the third, left onto the grate, one step down
    // through it to the bottom floor, and a hop where no second floor is above.
    const Move route[] = {{Key::Right, 27, 1.2f, -2.9f}, {Key::Up, 2, 1.2f, -2.2f},
                          {Key::Up, 2, 1.2f, -1.5f},     {Key::Left, 20, 0.4f, -1.5f},
                          {Key::Down, 2, 0.4f, -2.9f},   {Key::Up, 2, 0.4f, -2.9f}};
    for (const Move& m : route) {
        Hold(m.key, m.frames);
        EXPECT_NEAR(pos().x, m.x, 1e-4);
        EXPECT_NEAR(pos().y, m.y, 1e-4);
    }
}

TEST_F(Field, ThereIsAFloorAboveTheGrateForTheTopFloor) {
    p->gameObject().SetPosition({0, -1.5f, 0});
    Hold(Key::Up, 2);
    EXPECT_NEAR(pos().y, -0.8f, 1e-4);
    Hold(Key::Right, 30);  // walks off the top floor's end and falls onto the grate
    EXPECT_NEAR(pos().y, -1.5f, 1e-4);
    EXPECT_GT(pos().x, 0.7f);
}

// Scene type 2 counts only three floor layers under a hop, so its field puts the top
// floor on the third floor's layer: the ape's winning height stays within reach.
TEST(FieldByType, TheTopFloorHoldsAHopInEveryLevelField) {
    for (auto [field, type] : {std::pair{"field", 1}, {"field", 3}, {"field2", 2}}) {
        FieldData data(field, type);
        TestEngine e{data.path()};
        e->LoadSceneNow(1);
        e.Frames(1);
        PlayerController* p = PlayerController::instance.get();
        ASSERT_NE(p, nullptr);
        p->gameObject().SetPosition({0, -1.5f, 0});
        e->input.Queue(Key::Up, true);
        e.Frames(2);
        e->input.Queue(Key::Up, false);
        e.Frames(90);
        EXPECT_NEAR(p->gameObject().position().y, -0.8f, 1e-4) << field << " type " << type;
    }
}

TEST_F(Field, TheOnScreenButtonsWorkTogether) {
    const uint64_t from = e->clock.frame() + 1;
    Press("ButtonRight", true);
    Press("ButtonShot", true);
    e.Frames(30);
    EXPECT_GT(pos().x, 0.5f);
    EXPECT_EQ(p->smallShotButton, 1);
    Press("ButtonRight", false);
    Press("ButtonShot", false);
    e.Frames(30);
    EXPECT_EQ(p->moveButton, 0);
    EXPECT_EQ(p->smallShotButton, 0);
    int sprays = 0;
    for (auto& j : e.Events("spawn"))
        sprays += j["f"].get<uint64_t>() >= from && j["tag"] == "Bullet";
    EXPECT_GE(sprays, 2);

    struct Case {
        const char* button;
        float PlayerController::*field;
        float held;
    };
    for (const Case c : {Case{"ButtonLeft", &PlayerController::moveButton, -1},
                         Case{"ButtonUp", &PlayerController::moveButton, 2},
                         Case{"ButtonDown", &PlayerController::moveButton, -2},
                         Case{"ButtonBigShot", &PlayerController::bigShotButton, 1}}) {
        Press(c.button, true);
        EXPECT_EQ(p->*c.field, c.held) << c.button;
        Press(c.button, false);
        EXPECT_EQ(p->*c.field, 0) << c.button;
    }
}

TEST_F(Field, AScriptedRunWalksByButtonAndSpraysByKey) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0.2 down button:ButtonLeft\n0.6 up button:ButtonLeft\n0.7 tap Z\n",
                             "input.txt", error))
        << error;
    e->SetInputScript(std::move(script));
    e.Frames(60);
    // 24 frames held: five chained steps of 5 frames were started.
    EXPECT_NEAR(pos().x, -1.0f, 1e-4);
    EXPECT_FALSE(p->animRight);
    std::vector<nlohmann::json> sprays;
    for (auto& j : e.Events("spawn"))
        if (j["tag"] == "Bullet") sprays.push_back(j);
    ASSERT_EQ(sprays.size(), 1u);
    EXPECT_NEAR(sprays[0]["x"].get<float>(), -1.22f, 1e-4);  // from the left-hand spawn point
}

}  // namespace

/*
 * Instantiates further player characters from JSON inside the running fixture scene and checks how
 * their setup ends: in a data error that names the object and the faulty field, or in a copy
 * marked for destruction while the first character stays the instance.
 */
#include <gtest/gtest.h>

#include "engine/core/Data.h"
#include "player/PlayerScene.h"

namespace {

using player_test::PlayerScene;

// Both arrays repeat a single name, since the tests vary just their lengths and the step time.
nlohmann::json Character(int left, int right, float speed) {
    return {{"name", "Copy"},
            {"components",
             {{{"type", "SpriteRenderer"}},
              {{"type", "PlayerController"},
               {"speed", speed},
               {"sprite", std::vector<std::string>(static_cast<size_t>(left), "L")},
               {"sprite2", std::vector<std::string>(static_cast<size_t>(right), "R")}}}}};
}

TEST(Setup, ShortFrameArraysOrNoStepTimeAreDataErrors) {
    struct Case {
        int left, right;
        float speed;
        const char* names;
    };
    // Each case breaks one limit and meets the others: one left frame short, one right frame
    // short, or full arrays with a zero step time.
    for (const Case c : {Case{11, 11, 0.1f, "'sprite' needs 12"},
                         Case{12, 10, 0.1f, "'sprite2' 11"}, Case{12, 11, 0, "'speed'"}}) {
        PlayerScene s;
        try {
            s.e->Instantiate(Character(c.left, c.right, c.speed));
            ADD_FAILURE() << "accepted " << c.names;
        } catch (const engine::DataError& err) {
            EXPECT_NE(std::string(err.what()).find("'Copy'"), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find(c.names), std::string::npos) << err.what();
        }
    }
}

TEST(Setup, ASecondCharacterRemovesItself) {
    PlayerScene s;
    PlayerController* first = s.p;
    engine::GameObject* copy = s.e->Instantiate(Character(12, 11, 0.1f));
    // Removal is deferred: the copy is still readable here, but not after the next frame.
    EXPECT_TRUE(copy->pendingDestroy());
    s.Frames(1);
    EXPECT_EQ(PlayerController::instance.get(), first);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/buttons/PointerRouter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "services/AdsManager.h"
#include "support/TestEngine.h"

namespace {

using engine::Key;
using testing_support::TestEngine;

constexpr int kIdleFrames = 20 * 60;

// The main menu left alone plays a level by itself.
class AttractModeTest : public ::testing::Test {
protected:
    TestEngine e;

    void SetUp() override { e->LoadSceneNow(0); }
    void Tap(Key k) {
        e->input.Queue(k, true);
        e.Frames(1);
        e->input.Queue(k, false);
        e.Frames(1);
    }
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::Find(name);
        return go && go->activeInHierarchy();
    }
    // Every store of the persistent data folder (the test's trace aside) with its bytes.
    std::map<std::string, std::string> DataFolder() {
        e->FlushStores();
        std::map<std::string, std::string> files;
        for (auto& f : std::filesystem::directory_iterator(e.dataDir())) {
            if (f.path().filename() == "trace.jsonl") continue;
            std::ifstream in(f.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[f.path().filename().string()] = bytes.str();
        }
        return files;
    }
};

TEST_F(AttractModeTest, IdleMenuStartsTheBotOnALevelWithTheDemoLabel) {
    e.Frames(kIdleFrames - 10);
    EXPECT_EQ(e->activeScene(), 0);
    EXPECT_FALSE(e->demo());
    e.Frames(12);
    ASSERT_EQ(e->activeScene(), 1);
    EXPECT_TRUE(e->demo());
    EXPECT_TRUE(Shown("DemoLabel"));
    engine::GameObject* player = engine::Find("Player");
    ASSERT_NE(player, nullptr);
    const engine::Vec3 from = player->position();
    e.Frames(180);
    EXPECT_NE(player->position().x, from.x) << "the bot walks the player";
}

TEST_F(AttractModeTest, NoDemoLabelInAGameOfAPerson) {
    Tap(Key::Return);  // Play has the menu's focus
    e.Frames(5);
    ASSERT_EQ(e->activeScene(), 1);
    EXPECT_FALSE(e->demo());
    EXPECT_FALSE(Shown("DemoLabel"));
}

TEST_F(AttractModeTest, AnyInputEndsTheDemoAtOnce) {
    for (Key k : {Key::Left, Key::PadA}) {
        e.Frames(kIdleFrames + 2);
        ASSERT_TRUE(e->demo());
        e.Frames(120);
        e->input.Queue(k, true);
        e.Frames(1);
        EXPECT_EQ(e->activeScene(), 0) << engine::KeyName(k);
        EXPECT_FALSE(e->demo());
        EXPECT_FALSE(engine::Find("Player"));
        e->input.Queue(k, false);
    }
}

// The window hands a click or a touch to the next frame's input step as a pointer call;
// in a demo that call only wakes the menu: the on-screen button under it is not pressed.
TEST_F(AttractModeTest, AClickOrATouchEndsTheDemoInThatFrame) {
    engine::PointerRouter pointers;
    for (int64_t pointer : {engine::PointerRouter::kMouse, int64_t{7}}) {
        SCOPED_TRACE(pointer == engine::PointerRouter::kMouse ? "click" : "touch");
        e.Frames(kIdleFrames + 2);
        ASSERT_TRUE(e->demo());
        e.Frames(120);
        engine::GameObject* left = engine::Find("ButtonLeft");
        ASSERT_TRUE(left && left->activeInHierarchy());
        const engine::Vec2 at = left->position().xy();
        e->input.QueueCall([&pointers, pointer, at] { pointers.Down(pointer, at); });
        const uint64_t frame = e->clock.frame() + 1;
        e.Frames(1);
        EXPECT_EQ(e->clock.frame(), frame);
        EXPECT_EQ(e->activeScene(), 0);
        EXPECT_FALSE(e->demo());
        EXPECT_TRUE(Shown("PlayButton")) << "the menu is back";
        EXPECT_EQ(pointers.held(), 0u) << "the button under the pointer was not pressed";
        e->input.QueueCall([&pointers, pointer] { pointers.Up(pointer); });
        e.Frames(1);
    }
}

TEST_F(AttractModeTest, ADemoWritesNothingAndShowsNoInterstitial) {
    e.Frames(kIdleFrames - 5);
    const auto before = DataFolder();
    e.Frames(70 * 60);  // over a minute of play: points, lost lives, an ad loaded and due
    ASSERT_TRUE(e->demo());
    EXPECT_EQ(DataFolder(), before);
    AdsManager* gate = AdsManager::instance.get();
    ASSERT_NE(gate, nullptr);
    gate->ShowInterstitial(AdsManager::kMainMenu);
    e.Frames(2);
    for (auto& ev : e.Events("ad")) EXPECT_NE(ev["what"], "interstitial-shown");
    EXPECT_EQ(e->activeScene(), 0) << "the ad's action happens at once";
}

// The idle count belongs to the menu: a person's game left alone for longer is not
// reloaded as a demo.
TEST_F(AttractModeTest, NoDemoStartsOutsideTheMenu) {
    Tap(Key::Return);  // Play
    e.Frames(5);
    ASSERT_EQ(e->activeScene(), 1);
    const uint64_t played = e->clock.frame();
    e.Frames(kIdleFrames + 60);
    for (auto& ev : e.Events("scene"))
        EXPECT_FALSE(ev["f"] > played && ev["n"] == 1) << "the level was loaded again: " << ev;
    EXPECT_FALSE(e->demo());
}

TEST_F(AttractModeTest, InputBeforeTheIdleTimeStartsTheCountAgain) {
    e.Frames(kIdleFrames - 60);
    Tap(Key::Down);
    e.Frames(100);
    EXPECT_EQ(e->activeScene(), 0);
    EXPECT_FALSE(e->demo());
    e.Frames(kIdleFrames);
    EXPECT_TRUE(e->demo());
}

}  // namespace

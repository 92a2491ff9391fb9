#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"
#include "player/PlayerController.h"
#include "rules/FlowerController.h"
#include "rules/FlowerManager.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"
#include "ui/DeathMark.h"
#include "ui/FirstHints.h"
#include "ui/HitEffects.h"
#include "ui/HitFeedback.h"

// The signs that explain a moment of play: what killed the player, what the tally pays,
// what a hit did, and the first game's hints. The board is the calm one, so nothing but
// the test moves the game.

namespace {

using testing_support::TestEngine;

engine::Text& Label(const char* name) {
    return *engine::Find(name)->GetComponent<engine::Text>();
}

engine::SpriteRenderer& Ghost() {
    return *engine::Find("DeathGhost")->GetComponent<engine::SpriteRenderer>();
}

int ShownPixels() {
    int n = 0;
    for (int i = 1; i <= 24; ++i) {
        const std::string name = "Pixel" + std::to_string(i);
        if (engine::Find(name)->GetComponent<engine::Image>()->color.a > 0) ++n;
    }
    return n;
}

struct Signs : ::testing::Test {
    TestEngine e{testing_support::CalmAssets()};
    void SetUp() override {
        e->LoadSceneNow(1);
        e.Frames(2);
    }
    // A thing made from a template or a scene object of the given name, with a picture.
    engine::GameObject& Thing(const std::string& name, engine::Vec3 at) {
        engine::GameObject& go = e->world.Create(name);
        go.SetPosition(at);
        static_cast<engine::SpriteRenderer*>(go.AddComponent("SpriteRenderer"))->sprite =
            "flyers/sting";
        return go;
    }
};

TEST_F(Signs, TheKillerIsHeldOutlinedWhereItWasAndNamedUnderThePlayer) {
    engine::GameObject& sting = Thing("Sting", {0.5f, -2.6f, 0});
    DeathMark::KilledBy(sting);
    EXPECT_EQ(Ghost().sprite, "flyers/sting");
    EXPECT_EQ(Ghost().color.a, 1);
    EXPECT_GT(Ghost().outline.a, 0);
    EXPECT_EQ(Ghost().gameObject().position().x, 0.5f);
    EXPECT_EQ(Label("DeathCause").text(), "STING");
    EXPECT_EQ(Label("DeathCause").color.a, 1);
    // On the bottom floor the word stands over the player, clear of the on-screen buttons.
    engine::GameObject& player = *engine::Find("Player");
    EXPECT_GT(engine::Find("DeathCause")->position().y, player.position().y);
    player.SetPosition({0, -1.5f, 0});  // on a higher floor, under it
    DeathMark::KilledBy(sting);
    EXPECT_LT(engine::Find("DeathCause")->position().y, -1.5f);
    PlayerController::instance->isDead = true;
    e->world.Destroy(sting);  // the spawn switch removes it; the picture stays
    e.Frames(50);
    EXPECT_EQ(Ghost().color.a, 1);
    e.Frames(12);  // past the first second
    EXPECT_EQ(Ghost().color.a, 0);
    EXPECT_EQ(Label("DeathCause").color.a, 1);   // the word stays through the death
    PlayerController::instance->isDead = false;  // a new life
    e.Frames(1);
    EXPECT_EQ(Label("DeathCause").color.a, 0);
}

// The witness on the player tells the mark each way a death comes.
TEST_F(Signs, EveryDeathOfThePlayerIsNamed) {
    engine::GameObject& sting = Thing("Sting", {0, -2.6f, 0});
    sting.tag = "Enermy";
    const struct {
        const char* how;
        const char* word;
    } cases[] = {{"contact", "STING"}, {"countdown", "TIME UP"}, {"ape", "APE"}};
    for (const auto& c : cases) {
        PlayerController& p = *PlayerController::instance;
        p.ResetPlayer();
        e.Frames(1);
        const std::string how = c.how;
        if (how == "contact") {
            // The engine hands a contact to each component of the player in turn.
            for (const auto& comp : p.gameObject().components()) comp->OnTriggerEnter2D(sting);
        } else if (how == "countdown") {
            p.DiedByTimer();
        } else {
            p.PlayerBeDied();
        }
        e.Frames(1);
        EXPECT_EQ(Label("DeathCause").text(), c.word) << c.how;
        EXPECT_EQ(Label("DeathCause").color.a, 1) << c.how;
    }
}

TEST_F(Signs, EachKillerHasItsWord) {
    const struct {
        const char* made;
        const char* word;
    } cases[] = {{"BlueBee", "BEE"},
                 {"DashBee", "BEE"},
                 {"Slice", "BEE"},
                 {"Butterfly", "BUTTERFLY"},
                 {"Catterpilla", "CATERPILLAR"},
                 {"Coconut", "COCONUT"},
                 {"Sting", "STING"},
                 {"Mystery", "OUCH"}};
    for (const auto& c : cases) EXPECT_EQ(DeathMark::instance->WordFor(c.made), c.word) << c.made;
}

TEST_F(Signs, TheCountdownAndTheApeNameTheirDeaths) {
    DeathMark::TimeUp();
    EXPECT_EQ(Label("DeathCause").text(), "TIME UP");
    EXPECT_EQ(Ghost().color.a, 0);  // nothing to hold
    DeathMark::Crushed();
    EXPECT_EQ(Label("DeathCause").text(), "APE");
    // The ape stays in sight, so it is outlined itself, for the first second.
    auto& ape = *engine::Find("KingGrumbo")->GetComponent<engine::SpriteRenderer>();
    EXPECT_GT(ape.outline.a, 0);
    EXPECT_EQ(Ghost().color.a, 0);
    PlayerController::instance->isDead = true;
    e.Frames(62);
    EXPECT_EQ(ape.outline.a, 0);
}

TEST_F(Signs, TheTallySaysWhatItPays) {
    ScoreManager& state = *ScoreManager::instance;
    engine::Text& caption = Label("TallyCaption");
    EXPECT_EQ(caption.color.a, 0);
    state.scoreAddTime = ScoreManager::score + 300;
    state.inScoreUp = true;
    e.Frames(1);
    EXPECT_EQ(caption.text(), "TIME BONUS\n+0");
    EXPECT_EQ(caption.color.a, 1);
    ScoreManager::score += 300;  // the steps reach the target
    e.Frames(1);
    EXPECT_EQ(caption.text(), "TIME BONUS\n+300");
    state.inScoreUp = false;
    e.Frames(61);  // it stays a second after the last step
    EXPECT_EQ(caption.color.a, 0);
    // A tally asked for again after it paid takes a step that pays nothing: not shown.
    state.inScoreUp = true;
    e.Frames(1);
    EXPECT_EQ(caption.color.a, 0);
    state.inScoreUp = false;
    ScoreManager::score += 3000;
    e.Frames(1);
    engine::FindWithTag("Perfect")->GetComponent<engine::Image>()->color.a = 1;
    e.Frames(1);
    EXPECT_EQ(caption.text(), "PERFECT +3000");
    EXPECT_EQ(caption.color.a, 1);
}

TEST_F(Signs, EachPaidFlowerShowsItsPointsWhereItStood) {
    engine::GameObject* flower = engine::Find("Flower1");
    ASSERT_NE(flower, nullptr);
    const float flowerX = HitFeedback::FieldPosition(flower->position()).x;
    FlowerManager::instance->AddScoreFlower();
    e.Frames(10);  // the first flower is paid and gone
    bool shown = false;
    for (const char* name : {"Popup1", "Popup2", "Popup3", "Popup4"})
        if (Label(name).text() == "+500" && Label(name).color.a > 0 &&
            std::abs(engine::Find(name)->position().x - flowerX) < 0.01f)
            shown = true;
    EXPECT_TRUE(shown);
}

TEST_F(Signs, TheBigSpraySignStopsAtTheWin) {
    PlayerController& p = *PlayerController::instance;
    p.bigShot = true;
    p.timerBigShot = 10;
    e.Frames(1);
    EXPECT_EQ(Label("BigShotTimer").color.a, 1);
    p.isWinner = true;
    e.Frames(1);
    EXPECT_EQ(Label("BigShotTimer").color.a, 0);
}

TEST_F(Signs, AKillBurstsInItsKindsColourAndShakesAreDrawingOnly) {
    engine::GameObject& bee = Thing("DashBee", {0, 0, 0});
    HitFeedback::Hit(bee, 100);
    EXPECT_GT(ShownPixels(), 0);
    const engine::Image& first = *engine::Find("Pixel1")->GetComponent<engine::Image>();
    EXPECT_GT(first.color.r, first.color.b);  // the dashing bee is red
    e.Frames(30);
    EXPECT_EQ(ShownPixels(), 0);
    engine::Camera& cam = *engine::Camera::main();
    const engine::Vec3 camAt = cam.gameObject().position();
    HitEffects::ShakeScreen(0.5f, 0.1f);
    e.Frames(2);
    EXPECT_GT(std::abs(cam.shake.x) + std::abs(cam.shake.y), 0);
    EXPECT_EQ(cam.gameObject().position().x, camAt.x);  // the camera itself stays
    e.Frames(40);
    EXPECT_EQ(cam.shake.x, 0);
    EXPECT_EQ(cam.shake.y, 0);
}

TEST_F(Signs, ReducedMotionTurnsShakesAndBurstsOff) {
    engine::SetPref("reducedMotion", 1);
    HitFeedback::Hit(Thing("BlueBee", {0, 0, 0}), 100);
    HitEffects::ShakeScreen(0.5f, 0.1f);
    e.Frames(2);
    EXPECT_EQ(ShownPixels(), 0);
    EXPECT_EQ(engine::Camera::main()->shake.x, 0);
    EXPECT_EQ(Label("Popup1").text(), "+100");  // the points still show
}

// The first game's hints, at their moments, once per device.
TEST_F(Signs, TheFirstTickShowsTheSprayHintOnce) {
    engine::Text& hint = Label("HintLabel");
    e.Frames(10);
    EXPECT_EQ(hint.color.a, 0);  // before the countdown runs
    ScoreManager::timeDown -= 100;
    e.Frames(1);
    EXPECT_EQ(hint.text(), "STAND UNDER THE APE\nAND SPRAY: Z");
    EXPECT_EQ(hint.color.a, 1);
    EXPECT_TRUE(FirstHints::Shown(FirstHints::Hint::Spray));
    e.Frames(5 * 60);  // it goes; then the hop hint points at a floor
    EXPECT_EQ(hint.text(), "UP HOPS TO\nA HIGHER FLOOR");
    EXPECT_EQ(engine::Find("HintArrow")->GetComponent<engine::Image>()->color.a, 1);
    e.Frames(5 * 60);
    EXPECT_EQ(hint.color.a, 0);
    e->LoadSceneNow(1);  // the next level: nothing shows again
    e.Frames(10);
    ScoreManager::timeDown -= 100;
    e.Frames(6 * 60);
    EXPECT_EQ(Label("HintLabel").color.a, 0);
}

TEST_F(Signs, TheFirstTheftShowsTheBeeHint) {
    engine::SetPref("hintSpray", 1);
    engine::Find("Flower2")->GetComponent<FlowerController>()->bePick = true;
    e.Frames(1);
    EXPECT_EQ(Label("HintLabel").text(), "BEES STEAL FLOWERS:\nSPRAY THEM WITH Z");
    EXPECT_TRUE(FirstHints::Shown(FirstHints::Hint::Steal));
}

TEST_F(Signs, HintsNameWhatThePlayerLastPressed) {
    const struct {
        const char* pressed;
        const char* spray;
    } cases[] = {{"pad:A", "AND SPRAY: A"},
                 {"button:ButtonShot", "AND SPRAY: THE SPRAY BUTTON"},
                 {"Z", "AND SPRAY: Z"}};
    for (const auto& c : cases) {
        e->input.Tell(true, c.pressed);
        const std::string text = FirstHints::Text(FirstHints::Hint::Spray);
        EXPECT_EQ(text.substr(text.find('\n') + 1), c.spray) << c.pressed;
    }
}

}  // namespace

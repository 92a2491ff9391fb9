/*
 * Tests the Animator component by setting triggers, stepping the engine frame by frame and
 * checking the state reached and the sprite shown. Much of the behaviour is written as data: small
 * helpers build steps, a table groups them into named scripts, and one parameterised test plays
 * each script on a fresh engine. Order within a script matters, because a trigger takes effect in
 * a frame run after it was set. The separate tests after it cover what a script on one object
 * cannot express, such as logging per animator, a second object, images, actions and an animator
 * added from code.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/buttons/Button.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Handed to TestEngine by the tests that load scene 0 with its "Lamp" and "Badge" objects; the
// demo flower test builds its engine without it.
const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/anim";

// One step of a scripted run against the "Lamp" machine of the fixture folder.
struct Step {
    // The first four kinds act on the animator or the engine; State and Sprite check a result and
    // advance nothing.
    enum Op { Set, Reset, Frames, Scale, State, Sprite } op;
    std::string text;
    // A frame count for Frames and a percentage for Scale; the other kinds leave it at 0.
    int n = 0;
};
// Shares its name with the enumerator, which is scoped inside Step, so a table can write
// Set("Switch") while Step::Set still names the kind.
Step Set(std::string t) {
    return {Step::Set, std::move(t)};
}
Step Reset(std::string t) {
    return {Step::Reset, std::move(t)};
}
Step Frames(int n) {
    return {Step::Frames, "", n};
}
// Takes whole percent so that a step needs no float: 200 becomes a time scale of 2, and 0 freezes
// time.
Step Scale(int percent) {
    return {Step::Scale, "", percent};
}
Step IsIn(std::string s) {
    return {Step::State, std::move(s)};
}
Step Shows(std::string s) {
    return {Step::Sprite, std::move(s)};
}

// The steps run in order on one engine, so each check sees the effect of everything before it in
// the same script.
struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Frames are 1/60 s: a clip frame of 0.1 s lasts 6 frames, one of 0.05 s lasts 3.
const Case kCases[] = {
    {"StartsInInitialStateShowingItsFirstFrame", {IsIn("Off"), Shows("lamp/off")}},
    {"SetTriggerIsTakenByTheNextUpdate", {Set("Switch"), Frames(1), IsIn("On"), Shows("lamp/on1")}},
    {"SetTriggerWaitsUntilATransitionConsumesIt",
     // "Blink" means nothing in Off; it stays set and fires as soon as On is entered.
     {Set("Blink"), Frames(30), IsIn("Off"), Set("Switch"), Frames(1), IsIn("Blink")}},
    {"ResetClearsAWaitingTrigger",
     {Set("Blink"), Frames(2), Reset("Blink"), Set("Switch"), Frames(30), IsIn("On")}},
    {"SettingTwiceIsOneTrigger", {Set("Switch"), Set("Switch"), Frames(2), IsIn("On")}},
    {"ConsumedTriggerIsGone", {Set("Switch"), Frames(1), IsIn("On"), Frames(20), IsIn("On")}},
    {"UnknownTriggerChangesNothing", {Set("Nope"), Frames(5), IsIn("Off"), Shows("lamp/off")}},
    {"LoopingClipWrapsAround",
     {Set("Switch"), Frames(1), Frames(5), Shows("lamp/on1"), Frames(1), Shows("lamp/on2"),
      Frames(6), Shows("lamp/on1"), IsIn("On")}},
    {"AtEndTransitionWaitsForTheClipsEnd",
     {Set("Switch"), Frames(1), Set("Blink"), Frames(1), IsIn("Blink"), Shows("lamp/blink1"),
      Frames(2), Shows("lamp/blink1"), Frames(1), Shows("lamp/blink2"), Frames(2), IsIn("Blink"),
      Frames(1), IsIn("On")}},
    {"TriggerAndAtEndNeedBoth",
     // Flash holds its last frame until "Done" is set, and "Done" waits for the end.
     {Set("Flash"), Frames(1), IsIn("Flash"), Frames(40), IsIn("Flash"), Shows("lamp/flash2"),
      Set("Done"), Frames(1), IsIn("Off")}},
    {"TriggerSetEarlyWaitsForTheEndToo",
     {Set("Flash"), Frames(1), Set("Done"), Frames(10), IsIn("Flash"), Frames(2), IsIn("Off")}},
    {"AnyStateTransitionLeavesEveryState",
     {Set("Switch"), Frames(1), Set("Spin"), Frames(1), IsIn("Spin"), Shows("lamp/spin1")}},
    {"AnyStateIntoItselfWithoutRestartKeepsTheClipRunning",
     // Flash set every frame: the clip still reaches its second frame.
     {Set("Flash"), Frames(1), Set("Flash"), Frames(1), Set("Flash"), Frames(1), Set("Flash"),
      Frames(1), Set("Flash"), Frames(1), Set("Flash"), Frames(1), Set("Flash"), Frames(1),
      Shows("lamp/flash2"), IsIn("Flash")}},
    {"AnyStateIntoItselfConsumesTheTrigger",
     // Had the second "Flash" stayed set, Off would jump straight back into Flash.
     {Set("Flash"), Frames(1), Set("Flash"), Frames(1), Set("Done"), Frames(12), IsIn("Off"),
      Frames(5), IsIn("Off")}},
    {"AnyStateWithRestartBeginsTheClipAgain",
     {Set("Spin"), Frames(1), Frames(8), Shows("lamp/spin2"), Set("Spin"), Frames(1),
      Shows("lamp/spin1")}},
    {"NothingAdvancesAtTimeScaleZero",
     {Set("Switch"), Frames(1), Frames(6), Shows("lamp/on2"), Scale(0), Set("Switch"), Frames(30),
      IsIn("On"), Shows("lamp/on2"), Scale(100), Frames(1), IsIn("Off")}},
    {"AtEndIsNotReachedWhileFrozen",
     {Set("Switch"), Frames(1), Set("Blink"), Frames(1), Scale(0), Frames(60), IsIn("Blink"),
      Shows("lamp/blink1"), Scale(100), Frames(6), IsIn("On")}},
    {"TimeScaleSpeedsClipsUp",
     {Set("Switch"), Frames(1), Scale(200), Frames(3), Shows("lamp/on2")}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorScript : public ::testing::TestWithParam<Case> {};

// Plays one script. The checks on steps are EXPECTs, so a script runs on after a mismatch and
// later steps may fail as a consequence; the first failing step is the one to read.
TEST_P(AnimatorScript, Runs) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(0);
    GameObject* lamp = e->world.Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    auto* anim = lamp->GetComponent<Animator>();
    auto* sprite = lamp->GetComponent<SpriteRenderer>();
    e.Frames(1);  // Start shows the initial frame
    int at = 0;
    for (const Step& s : GetParam().steps) {
        // Names the failing step by its index in the script, counted from 0, since every check of
        // one kind reports the same source line.
        SCOPED_TRACE("step " + std::to_string(at++));
        switch (s.op) {
            case Step::Set:
                anim->SetTrigger(s.text);
                break;
            case Step::Reset:
                anim->ResetTrigger(s.text);
                break;
            case Step::Frames:
                e.Frames(s.n);
                break;
            case Step::Scale:
                Time::SetTimeScale(static_cast<float>(s.n) / 100.f);
                break;
            case Step::State:
                EXPECT_EQ(anim->state(), s.text);
                break;
            case Step::Sprite:
                EXPECT_EQ(sprite->sprite, s.text);
                break;
        }
    }
}

// Case names become part of the test names, so they must be unique and hold letters, digits and
// underscores alone.
INSTANTIATE_TEST_SUITE_P(Triggers, AnimatorScript, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, UnknownTriggerIsLoggedOncePerAnimator) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(0);
    auto* lamp = e->world.Find("Lamp")->GetComponent<Animator>();
    auto* badge = e->world.Find("Badge")->GetComponent<Animator>();
    lamp->SetTrigger("Nope");
    lamp->SetTrigger("Nope");
    lamp->SetTrigger("Spare");  // declared without a transition: accepted quietly
    badge->SetTrigger("Nope");
    e.Frames(1);
    // Three settings of "Nope" must give two lines: one for both on the lamp, one for the badge.
    int lines = 0;
    for (auto& ev : e.Events("log")) {
        const std::string text = ev["text"];
        if (text.find("\"Nope\"") != std::string::npos) ++lines;
        EXPECT_EQ(text.find("Spare"), std::string::npos) << text;
    }
    EXPECT_EQ(lines, 2);
}

TEST(Animator, DrivesAnImageAsWellAsASprite) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(0);
    GameObject* badge = e->world.Find("Badge");
    badge->GetComponent<Animator>()->SetTrigger("Spin");
    // The first frame takes the trigger, which leaves seven for the clip to reach its second
    // picture.
    e.Frames(8);
    EXPECT_EQ(badge->GetComponent<Image>()->sprite, "lamp/spin2");
}

TEST(Animator, EachObjectKeepsItsOwnTriggersAndTime) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(0);
    auto* lamp = e->world.Find("Lamp")->GetComponent<Animator>();
    auto* badge = e->world.Find("Badge")->GetComponent<Animator>();
    lamp->SetTrigger("Switch");
    // More than the one frame a trigger needs, so one that leaked to the badge would show.
    e.Frames(3);
    EXPECT_EQ(lamp->state(), "On");
    EXPECT_EQ(badge->state(), "Off");
}

TEST(Animator, ButtonsSetTriggersThroughActions) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(0);
    GameObject* lamp = e->world.Find("Lamp");
    EXPECT_TRUE(CallAction(*lamp, "Animator.Switch"));
    // The result tells whether the part after the dot named a trigger the animator accepts.
    EXPECT_FALSE(CallAction(*lamp, "Animator.Nope"));
    e.Frames(1);
    EXPECT_EQ(lamp->GetComponent<Animator>()->state(), "On");
}

TEST(Animator, AddedByCodeBindsAndPlays) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(0);
    GameObject* go = e->Instantiate(
        nlohmann::json{{"name", "Late"}, {"components", {{{"type", "SpriteRenderer"}}}}});
    auto* anim = go->AddComponent<Animator>();
    // Set after AddComponent has returned, so the machine has to be bound later, by the end of the
    // first frame.
    anim->controller = "Lamp";
    e.Frames(1);
    EXPECT_EQ(anim->state(), "Off");
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite, "lamp/off");
}

// The look-see scene's flower: a bloom plays once (0.75 s) and it sways again.
TEST(Animator, DemoFlowerBloomsOnceAndSwaysAgain) {
    TestEngine e;
    GameObject* go = e->Instantiate(nlohmann::json{
        {"name", "Flower"},
        {"components",
         {{{"type", "SpriteRenderer"}}, {{"type", "Animator"}, {"controller", "Demo"}}}}});
    auto* anim = go->GetComponent<Animator>();
    e.Frames(1);
    EXPECT_EQ(anim->state(), "Sway");
    anim->SetTrigger("Bloom");
    e.Frames(1);
    EXPECT_EQ(anim->state(), "Bloom");
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite, "demo_anim/bloom1");
    // At 60 frames a second 0.75 s is 45 frames, so 44 after the one that entered Bloom stay just
    // inside the clip. The two that follow make 46, past its end with one frame to spare for
    // rounding.
    e.Frames(44);
    EXPECT_EQ(anim->state(), "Bloom");
    e.Frames(2);
    EXPECT_EQ(anim->state(), "Sway");
}

}  // namespace

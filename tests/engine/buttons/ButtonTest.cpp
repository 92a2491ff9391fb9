/*
 * Checks how pointer presses and releases reach buttons and the actions they name. A test builds
 * buttons from JSON in a small engine, sends pointer ids and positions to a PointerRouter, or
 * drives the buttons from an input script, and compares the actions recorded by Pad with an
 * expected list. The list keeps order and object names, so a missing, doubled or misdirected
 * action shows. The record is shared by the whole process and is cleared before each test.
 */
#include <gtest/gtest.h>

#include "engine/buttons/Button.h"
#include "engine/buttons/PointerRouter.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using nlohmann::json;
using testing_support::TestEngine;

namespace {

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/gfx";

// Writes every action it hears into one shared record, e.g. "Walk@1".
class Pad : public Component {
public:
    // A function-local static gives Pads on different objects one list, which keeps the order of
    // actions across objects. It outlives the engine of a single test.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    // The closure copies the name pointer, which stays valid after the loop because it points to a
    // string literal. Buttons refer to these actions with the component name in front, as in
    // "Pad.Walk".
    void Actions(ActionVisitor& v) override {
        for (const char* name : {"Walk", "Stop", "Shoot", "Hold"})
            v.Action(name, [this, name] {
                Heard().push_back(std::string(name) + "@" + gameObject().name);
            });
    }
};
// Registration lets the JSON below create this component by its type name.
GRUMBO_COMPONENT(Pad);

// GoogleTest builds a new fixture for each test, so the engine and the router's held pointers
// start afresh; only Pad's static record needs clearing by hand.
class Buttons : public ::testing::Test {
protected:
    TestEngine e{kFixture};
    PointerRouter router;

    void SetUp() override { Pad::Heard().clear(); }

    // A button of `size` units at `at` that calls Pad actions on its own object.
    GameObject* AddButton(const std::string& name, Vec2 at, const std::string& press,
                          const std::string& release, int order = 0, Vec2 size = {1, 1}) {
        // The Image's size sets the area that can be hit, centred on the position: size 1 at (-1,
        // -3) covers x from -1.5 to -0.5 and y from -3.5 to -2.5. With no target named, the
        // actions go to the Pad on the button's own object.
        return e->Instantiate(
            json{{"name", name},
                 {"position", {at.x, at.y}},
                 {"components",
                  {{{"type", "Image"}, {"size", {size.x, size.y}}, {"sortingOrder", order}},
                   {{"type", "Button"}, {"onPress", press}, {"onRelease", release}},
                   {{"type", "Pad"}}}}});
    }
    std::vector<std::string> Heard() const { return Pad::Heard(); }
};

using V = std::vector<std::string>;

// Up takes only the pointer id, so the router must remember which button each id pressed.
// Releasing 7 must stop Left and leave Fire held by 9.
TEST_F(Buttons, TwoPointersHoldTwoButtonsAndEachReleasesItsOwn) {
    AddButton("Left", {-1, -3}, "Pad.Walk", "Pad.Stop");
    AddButton("Fire", {1, -3}, "Pad.Shoot", "Pad.Hold");
    router.Down(7, {-1.2f, -2.8f});  // walk with one finger ...
    router.Down(9, {0.6f, -3.4f});   // ... and shoot with another
    EXPECT_EQ(Heard(), (V{"Walk@Left", "Shoot@Fire"}));
    EXPECT_EQ(router.held(), 2u);
    router.Up(7);
    EXPECT_EQ(Heard(), (V{"Walk@Left", "Shoot@Fire", "Stop@Left"}));
    router.Up(9);
    EXPECT_EQ(Heard(), (V{"Walk@Left", "Shoot@Fire", "Stop@Left", "Hold@Fire"}));
    EXPECT_EQ(router.held(), 0u);
}

// The second button is there to show that the highlight stays on the one pressed.
TEST_F(Buttons, AHeldButtonShowsLighterUntilItsRelease) {
    const Image& left = *AddButton("Left", {-1, -3}, "Pad.Walk", "Pad.Stop")->GetComponent<Image>();
    const Image& fire = *AddButton("Fire", {1, -3}, "Pad.Shoot", "Pad.Hold")->GetComponent<Image>();
    router.Down(7, {-1, -3});
    EXPECT_GT(left.flash, 0);
    EXPECT_EQ(fire.flash, 0);
    router.Up(7);
    EXPECT_EQ(left.flash, 0);
}

// The mouse is one more pointer id beside the fingers. A second pointer on a held button sends no
// second press, and the release waits until no pointer holds it.
TEST_F(Buttons, AButtonHeldTwiceIsReleasedWithItsLastPointer) {
    AddButton("Left", {0, 0}, "Pad.Walk", "Pad.Stop");
    router.Down(1, {0, 0});
    router.Down(PointerRouter::kMouse, {0.4f, 0.4f});
    EXPECT_EQ(Heard(), (V{"Walk@Left"}));
    router.Up(1);
    EXPECT_EQ(Heard(), (V{"Walk@Left"}));
    router.Up(PointerRouter::kMouse);
    EXPECT_EQ(Heard(), (V{"Walk@Left", "Stop@Left"}));
}

TEST_F(Buttons, PointerMissingItsReleaseLetsGoBeforePressingAgain) {
    AddButton("Left", {-1, 0}, "Pad.Walk", "Pad.Stop");
    AddButton("Right", {1, 0}, "Pad.Shoot", "Pad.Hold");
    router.Down(3, {-1, 0});
    router.Down(3, {1, 0});  // the same finger id again: its old touch is over
    EXPECT_EQ(Heard(), (V{"Walk@Left", "Stop@Left", "Shoot@Right"}));
    router.ReleaseAll();  // focus lost
    EXPECT_EQ(Heard(), (V{"Walk@Left", "Stop@Left", "Shoot@Right", "Hold@Right"}));
    router.Up(3);  // a late release changes nothing
    EXPECT_EQ(Heard().size(), 4u);
}

struct HitCase {
    const char* what;
    Vec2 at;
    const char* pressed;  // "" for none
};

// Buttons is already a test fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class ButtonHits : public Buttons, public ::testing::WithParamInterface<HitCase> {};

// Low (order 0) at the middle, 2 x 2; High (order 1) overlaps its right half; Dead is not
// interactable; Hidden is inactive; Later ties with Low's order and comes after it.
TEST_P(ButtonHits, PointerPressesTheTopmostLiveButtonUnderIt) {
    // Low reaches from -1 to 1 both ways, so Dead and Hidden, centred 2 units away with half a
    // unit to each side, do not touch it. A press on either must find nothing instead of falling
    // through to Low.
    AddButton("Low", {0, 0}, "Pad.Walk", "", 0, {2, 2});
    AddButton("High", {1, 0}, "Pad.Walk", "", 1, {1, 1});
    AddButton("Dead", {0, 2}, "Pad.Walk", "")->GetComponent<Button>()->interactable = false;
    AddButton("Hidden", {0, -2}, "Pad.Walk", "")->SetActive(false);
    AddButton("Later", {-1, 1}, "Pad.Walk", "", 0, {1, 1});
    GameObject* got = router.Down(1, GetParam().at);
    EXPECT_EQ(got ? got->name : "", GetParam().pressed) << GetParam().what;
    // The returned object and the recorded action are checked separately: a miss must return null
    // and also call nothing.
    EXPECT_EQ(Heard(), got ? V{std::string("Walk@") + GetParam().pressed} : V{}) << GetParam().what;
}

// (-1, -1) is exactly Low's corner and counts as a hit, while x = -1.01 misses. At (-0.9, 0.9)
// both Low and Later are hit with order 0, and the later object wins.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonHits,
    ::testing::Values(HitCase{"inside", {-0.5f, -0.5f}, "Low"},
                      HitCase{"on the edge", {-1, -1}, "Low"},
                      HitCase{"just outside", {-1.01f, 0}, ""},
                      HitCase{"overlap, higher order", {0.8f, 0.2f}, "High"},
                      HitCase{"overlap, same order, later object", {-0.9f, 0.9f}, "Later"},
                      HitCase{"not interactable", {0, 2}, ""}, HitCase{"inactive", {0, -2}, ""}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

// Switching a button off bars new presses but not the release of one already held; otherwise a
// walk begun by the press would have no stop.
TEST_F(Buttons, HeldButtonHearsItsReleaseEvenWhenSwitchedOff) {
    GameObject* go = AddButton("Left", {0, 0}, "Pad.Walk", "Pad.Stop");
    router.Down(1, {0, 0});
    go->GetComponent<Button>()->interactable = false;
    router.Up(1);
    EXPECT_EQ(Heard(), (V{"Walk@Left", "Stop@Left"}));
    router.Down(1, {0, 0});
    EXPECT_EQ(Heard().size(), 2u);
}

// Pause carries a Pad of its own as a decoy: an action sent to the button instead of its target
// would be recorded as "@Pause".
TEST_F(Buttons, TargetObjectReceivesTheActionsAndAGoneTargetNone) {
    GameObject* player =
        e->Instantiate(json{{"name", "Player"}, {"components", {{{"type", "Pad"}}}}});
    e->Instantiate(json{{"name", "Pause"},
                        {"components",
                         {{{"type", "Image"}},
                          {{"type", "Button"},
                           {"target", "Player"},
                           {"onPress", "Pad.Walk"},
                           {"onRelease", "Pad.Stop"}},
                          {{"type", "Pad"}}}}});
    router.Down(1, {0, 0});
    EXPECT_EQ(Heard(), (V{"Walk@Player"}));
    e->Destroy(*player);
    // A frame runs after Destroy so that the release comes once the target is gone.
    e.Frames(1);
    router.Up(1);  // not sent to the button's own Pad instead
    EXPECT_EQ(Heard(), (V{"Walk@Player"}));
}

// One name has a known component with an unknown action, the other an unknown component. Each is
// logged when it is called for, the press first and then the release.
TEST_F(Buttons, UnknownActionIsLoggedNotCalled) {
    AddButton("Left", {0, 0}, "Pad.Jump", "Nothing.Stop");
    router.Down(1, {0, 0});
    router.Up(1);
    e.Frames(1);
    EXPECT_TRUE(Heard().empty());
    std::vector<std::string> logs;
    for (auto& ev : e.Events("log")) logs.push_back(ev["text"]);
    EXPECT_EQ(logs, (V{"no action 'Pad.Jump' on 'Left'", "no action 'Nothing.Stop' on 'Left'"}));
}

// The input file names buttons by object; the presses reach the same Button as a finger.
TEST_F(Buttons, InputFileDrivesButtonsByName) {
    AddButton("Left", {-1, 0}, "Pad.Walk", "Pad.Stop");
    AddButton("Fire", {1, 0}, "Pad.Shoot", "Pad.Hold");
    InputScript s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("0.0 down button:Left\n0.05 tap button:Fire\n0.1 up button:Left\n", "in", error))
        << error;
    e->SetInputScript(s);
    std::vector<std::string> perFrame;
    // The record is cleared before each frame, so an entry holds that frame's actions alone. At 60
    // frames a second, 0.05 s is frame 3 and 0.1 s is frame 6; the tap presses in frame 3 and
    // releases in frame 4.
    for (int f = 0; f < 8; ++f) {
        Pad::Heard().clear();
        e.Frames(1);
        std::string line;
        for (auto& h : Heard()) line += h + " ";
        perFrame.push_back(line);
    }
    EXPECT_EQ(perFrame,
              (V{"Walk@Left ", "", "", "Shoot@Fire ", "Hold@Fire ", "", "Stop@Left ", ""}));
}

// Window events wait for the next frame's input step, so actions see that frame's time.
TEST_F(Buttons, QueuedPointerPressRunsAtTheStartOfTheNextFrame) {
    AddButton("Left", {0, 0}, "Pad.Walk", "Pad.Stop");
    e.Frames(1);
    e->input.QueueCall([this] { router.Down(1, {0, 0}); });
    EXPECT_TRUE(Heard().empty());
    const uint64_t before = e->clock.frame();
    uint64_t seenAt = 0;
    // This second queued call reads the clock when it is run, not when it is queued. Getting
    // before + 1 shows that the frame number has already moved on when queued calls run.
    e->input.QueueCall([this, &seenAt] { seenAt = e->clock.frame(); });
    e.Frames(1);
    EXPECT_EQ(Heard(), (V{"Walk@Left"}));
    EXPECT_EQ(seenAt, before + 1);
    e.Frames(1);
    EXPECT_EQ(Heard().size(), 1u);  // run once
}

}  // namespace

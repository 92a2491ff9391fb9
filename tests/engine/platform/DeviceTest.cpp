/*
 * Feeds a DesktopDevice hand-made and SDL-made events and checks what comes out: its own touch and
 * pad state, and the app events and pad keys it passes to an Input. Two tests call Handle
 * directly; the pad test lets SDL queue the events and collects them with Pump. App events show in
 * Happened only after BeginFrame, so the order is handle, begin the frame, then look.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/DesktopDevice.h"

using namespace engine;

namespace {

// Feeds SDL's queued events to the device, as the window's loop does, and starts a frame.
void Pump(DesktopDevice& device, Input& input) {
    SDL_PumpEvents();
    for (SDL_Event ev; SDL_PollEvent(&ev);) device.Handle(ev, input);
    // Comes after the queue is drained, so that what was just handled counts for the frame that
    // starts here.
    input.BeginFrame();
}

TEST(DesktopDevice, TouchControlsWaitForTheFirstTouchNotAClick) {
    DesktopDevice device;
    Input input;
    EXPECT_FALSE(device.TouchControls());
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    device.Handle(click, input);
    EXPECT_FALSE(device.TouchControls());
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    device.Handle(finger, input);
    EXPECT_TRUE(device.TouchControls());
}

TEST(DesktopDevice, FocusMinimiseAndTheAppLifecycleBecomeDeviceEvents) {
    DesktopDevice device;
    Input input;
    // The window field is the window event's subtype; it stays 0 for the SDL_APP events, which
    // have none.
    struct Case {
        Uint32 type;
        Uint8 window;
        AppEvent event;
    };
    const std::vector<Case> cases{
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, AppEvent::FocusLost},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, AppEvent::FocusGained},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, AppEvent::Background},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, AppEvent::Foreground},
        {SDL_APP_WILLENTERBACKGROUND, 0, AppEvent::Background},
        {SDL_APP_DIDENTERFOREGROUND, 0, AppEvent::Foreground}};
    for (const Case& c : cases) {
        SDL_Event ev{};
        ev.type = c.type;
        ev.window.event = c.window;
        device.Handle(ev, input);
        EXPECT_FALSE(input.Happened(c.event));  // between frames: it waits for the next
        input.BeginFrame();
        EXPECT_TRUE(input.Happened(c.event)) << c.type << " " << int(c.window);
        input.BeginFrame();
        EXPECT_FALSE(input.Happened(c.event));  // one frame only
    }
}

// SDL's virtual joystick stands in for a pad plugged in and out while the game runs.
TEST(DesktopDevice, APadPluggedInDrivesThePadKeysAndLetsGoWhenPulled) {
    DesktopDevice device;
    Input input;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Full enum sizes make the SDL controller constants valid virtual axis and button indices,
    // which the calls below rely on.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);  // the test's own handle, to set its state
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    Pump(device, input);
    EXPECT_TRUE(input.Happened(AppEvent::PadAdded));
    EXPECT_EQ(device.pads(), 1u);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
    // SDL's y axis grows downwards, so its minimum is full up and must hold PadUp, not PadDown.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // Virtual button and axis values take effect, and raise events, at a joystick update.
    SDL_JoystickUpdate();
    Pump(device, input);
    EXPECT_TRUE(input.Held(Key::PadA));
    EXPECT_TRUE(input.Held(Key::PadRight));
    EXPECT_TRUE(input.Held(Key::PadUp));  // the stick pushed forward
    EXPECT_FALSE(input.Held(Key::PadDown));

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Pump(device, input);
    EXPECT_TRUE(input.Happened(AppEvent::PadRemoved));
    EXPECT_EQ(device.pads(), 0u);
    // The test never released the buttons or centred the stick, so the removal itself has to end
    // these holds.
    EXPECT_FALSE(input.Held(Key::PadA));
    EXPECT_FALSE(input.Held(Key::PadRight));
    EXPECT_FALSE(input.Held(Key::PadUp));
}

}  // namespace

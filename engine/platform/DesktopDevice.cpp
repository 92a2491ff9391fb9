/*
 * Turns SDL events into the keys and app events the game takes from its input queue, and answers
 * device questions about dates, key names, links and sharing. Handle is the way in: it passes
 * window, button and axis events to helpers, and the d-pad and left stick meet in SetDirection,
 * which merges them into one held state. Opened pads stay in pads_ by instance id until they are
 * removed or the device is destroyed. The controller subsystem must be open for pad events to
 * arrive, through the constructor or a later OpenControllers call.
 */
#include "engine/platform/DesktopDevice.h"

#include <cctype>
#include <ctime>

#include "engine/platform/DeviceTarget.h"

namespace engine {

namespace {

// Indexed by Direction, so the order must match that enum: up, down, left, right.
constexpr Key kDirectionKeys[] = {Key::PadUp, Key::PadDown, Key::PadLeft, Key::PadRight};
// How far the stick must lean, of its full 32767, to hold a direction.
constexpr Sint16 kStickLean = 16000;

}  // namespace

DesktopDevice::DesktopDevice(bool controllersNow) {
    // The member has no initialiser in the class, so it must be set here.
    touchScreen_ = TouchScreenFromStart();
    if (controllersNow) OpenControllers();
}

DesktopDevice::~DesktopDevice() {
    // Pads close first, as their handles belong to the subsystem shut down next.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopDevice::OpenControllers() {
    // A failed start leaves the flag false, so a later call tries again and the destructor does
    // not quit what never opened.
    if (!controllers_) controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void DesktopDevice::OpenURL(const std::string& url) {
    SDL_OpenURL(url.c_str());
}

int DesktopDevice::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // tm_year counts from 1900 and tm_mon from 0, so 100, 1 and 3 give 20000203; such numbers sort
    // in calendar order.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string DesktopDevice::KeyName(int code) const {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
    // toupper is undefined for negative values, which UTF-8 bytes can be as plain char, hence the
    // cast.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name.empty() ? Device::KeyName(code) : name;
}

bool DesktopDevice::ShareText(const std::string& subject, const std::string& text) {
    return ShareOnTarget(subject, text);
}

void DesktopDevice::Handle(const SDL_Event& ev, Input& input) {
    switch (ev.type) {
        case SDL_WINDOWEVENT:
            OnWindow(ev.window, input);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.Queue(AppEvent::Background);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.Queue(AppEvent::Foreground);
            break;
        case SDL_FINGERDOWN:
            touched_ = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but in the removed event it is an instance id, so
            // the map is keyed by the id read from the opened pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                input.Queue(AppEvent::PadAdded);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // A pad that is gone sends no releases; a direction left held here would hide the
                // next press from SetDirection.
                dpad_ = {};
                stick_ = {};
                input.Queue(AppEvent::PadRemoved);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            OnPadButton(ev.cbutton, input);
            break;
        case SDL_CONTROLLERAXISMOTION:
            OnPadAxis(ev.caxis, input);
            break;
        default:
            break;
    }
}

void DesktopDevice::OnWindow(const SDL_WindowEvent& w, Input& input) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.Queue(AppEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.Queue(AppEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            input.Queue(AppEvent::Background);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            input.Queue(AppEvent::Foreground);
            break;
        default:
            break;
    }
}

void DesktopDevice::OnPadButton(const SDL_ControllerButtonEvent& b, Input& input) {
    const bool down = b.state == SDL_PRESSED;
    switch (b.button) {
        case SDL_CONTROLLER_BUTTON_A:
            input.Queue(Key::PadA, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            input.Queue(Key::PadB, down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            input.Queue(Key::PadStart, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            SetDirection(kUp, dpad_, down, input);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            SetDirection(kDown, dpad_, down, input);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            SetDirection(kLeft, dpad_, down, input);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            SetDirection(kRight, dpad_, down, input);
            break;
        default:
            break;
    }
}

void DesktopDevice::OnPadAxis(const SDL_ControllerAxisEvent& a, Input& input) {
    // SDL's stick y grows downwards.
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // Both sides are updated on each motion, so a jump from full left to full right releases
        // one and presses the other. A value of 16000 holds nothing; 16001 holds right.
        SetDirection(kLeft, stick_, a.value < -kStickLean, input);
        SetDirection(kRight, stick_, a.value > kStickLean, input);
    } else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        SetDirection(kUp, stick_, a.value < -kStickLean, input);
        SetDirection(kDown, stick_, a.value > kStickLean, input);
    }
}

void DesktopDevice::SetDirection(Direction d, std::array<bool, kDirections>& source, bool on,
                                 Input& input) {
    // `source` must be dpad_ or stick_, as the comparison reads those. With d-pad up held, pushing
    // the stick up queues nothing, and the key is released only when both have let go.
    const bool was = dpad_[d] || stick_[d];
    source[d] = on;
    const bool now = dpad_[d] || stick_[d];
    if (now != was) input.Queue(kDirectionKeys[d], now);
}

}  // namespace engine

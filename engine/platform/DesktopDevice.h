#pragma once
// Engine-internal: the device of the windowed game.
#include <SDL2/SDL.h>

#include <array>
#include <map>
#include <string>

#include "engine/core/Device.h"
#include "engine/core/Input.h"

namespace engine {

/// The windowed game's device: links through SDL's URL opener, sharing through Android's
/// share sheet or else the clipboard, and the touch controls once the screen is touched.
/// It also turns SDL's focus, minimise, app-lifecycle, touch and game-controller events
/// into the game's input; gamepads come and go while the game runs.
class DesktopDevice : public Device {
public:
    /// Opens SDL's game-controller subsystem (at once, or with OpenControllers() when
    /// `controllersNow` is false); SDL then reports the pads already plugged in as added.
    explicit DesktopDevice(bool controllersNow = true);
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    void OpenURL(const std::string& url) override;
    bool ShareText(const std::string& subject, const std::string& text) override;
    bool TouchControls() const override { return touchScreen_ || touched_; }
    std::string KeyName(int code) const override;
    int Today() const override;

    /// Queues what `ev` means for the game on `input`. A finger down also counts as the
    /// first touch; other events are left to the window.
    void Handle(const SDL_Event& ev, Input& input);
    size_t pads() const { return pads_.size(); }
    /// Opens the game-controller subsystem if it is not open (the window opens it after
    /// its first frame: looking for pads takes a while).
    void OpenControllers();

private:
    enum Direction { kUp, kDown, kLeft, kRight, kDirections };
    void OnWindow(const SDL_WindowEvent& w, Input& input);
    void OnPadButton(const SDL_ControllerButtonEvent& b, Input& input);
    void OnPadAxis(const SDL_ControllerAxisEvent& a, Input& input);
    /// The d-pad and the left stick each hold a direction; the game sees either.
    void SetDirection(Direction d, std::array<bool, kDirections>& source, bool on, Input& input);

    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::array<bool, kDirections> dpad_{}, stick_{};
    bool touchScreen_;
    bool touched_ = false;
    bool controllers_ = false;  // the game-controller subsystem is open
};

}  // namespace engine

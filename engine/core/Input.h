#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

/// The keys the game reads, and the gamepad's buttons (d-pad and left stick as Pad
/// directions). Back is the Android back button; Plus is the key of '=' and '+'.
enum class Key : uint8_t {
    Left,
    Right,
    Up,
    Down,
    Z,
    Escape,
    Return,
    P,
    Back,
    PadA,
    PadB,
    PadStart,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    Space,
    Minus,
    Plus,
    LeftBracket,
    RightBracket,
    Count
};

/// Parses a key name as input files spell it ("Left", "Z", "pad:A", ...).
std::optional<Key> KeyFromName(const std::string& name);

/// What the device tells the game between frames: the window or app losing and getting
/// back the player's attention, and gamepads coming and going.
enum class AppEvent : uint8_t {
    FocusLost,
    FocusGained,
    Background,
    Foreground,
    PadAdded,
    PadRemoved,
    Count
};

/// Parses an event name as input files spell it ("focus-lost", "pad-added", ...).
std::optional<AppEvent> AppEventFromName(const std::string& name);
/// The name an input file gives a device event.
const char* AppEventName(AppEvent e);

/// A component that on-screen pointer presses reach (buttons).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void OnPointerDown() = 0;
    virtual void OnPointerUp() = 0;
};

/// What the player last pressed with: the keyboard, a gamepad, or an on-screen button.
enum class InputKind : uint8_t { Keys, Pad, Touch };

/// The game keys a player may bind a key of their own to, each with the preference that
/// keeps the bound key's device code (absent or 0: none). The default keys keep working.
struct KeyBinding {
    const char* pref;
    Key key;
};
inline constexpr KeyBinding kKeyBindings[] = {{"keyLeft", Key::Left}, {"keyRight", Key::Right},
                                              {"keyHop", Key::Up},    {"keyDown", Key::Down},
                                              {"keySpray", Key::Z},   {"keyPause", Key::P}};

/// Keyboard, gamepad and device-event state for the current frame.
class Input {
public:
    /// Starts a frame: "pressed this frame" and the frame's device events are cleared.
    void BeginFrame();
    void KeyDown(Key k);
    void KeyUp(Key k);
    /// A device event of this frame. A gamepad leaving releases every pad button.
    void Happen(AppEvent e);
    /// A device event that arrives between frames: it happens when the next frame begins.
    void Queue(AppEvent e) { queuedEvents_.push_back(e); }
    /// A key event that arrives between frames (the window's event queue): applied when the
    /// next frame begins, so its "pressed this frame" is seen by that frame.
    void Queue(Key k, bool down) { queued_.push_back({k, down}); }
    /// Any other window event for the game (a pointer on a button): run when the next frame
    /// begins, after the queued keys, so button actions run in the frame's input step.
    void QueueCall(std::function<void()> apply) { calls_.push_back(std::move(apply)); }
    bool Held(Key k) const { return held_[Index(k)]; }
    bool Pressed(Key k) const { return pressed_[Index(k)]; }
    bool Happened(AppEvent e) const { return happened_[static_cast<size_t>(e)]; }
    void ReleaseAll();
    /// Lets go of every held key when the next frame begins, dropping the keys that wait
    /// for it (the window lost the focus between frames).
    void QueueReleaseAll();

    /// Told every change a person's input makes and every device event, as an input file
    /// names them: action "down" or "up" with a key or a button ("button:OBJECT"), or
    /// "event" with a device event's name. Empty: no one listens.
    using Listener = std::function<void(const char* action, const std::string& name)>;
    void SetListener(Listener l) { listener_ = std::move(l); }
    void Tell(bool down, const std::string& name) {
        touched_ = true;
        if (down) lastKind_ = KindOf(name);
        if (listener_) listener_(down ? "down" : "up", name);
    }
    /// What the last press came from (the keyboard until anything is pressed).
    InputKind lastKind() const { return lastKind_; }

    /// Asks the window for the next key pressed as the device's own code, instead of its
    /// meaning in the game (a key being bound). Escape cancels: the code is then 0.
    void BeginCapture() {
        capturing_ = true;
        captured_.reset();
    }
    bool capturing() const { return capturing_; }
    /// The window's answer to BeginCapture().
    void Capture(int code) {
        capturing_ = false;
        captured_ = code;
    }
    /// The captured code, once; nothing while none has come.
    std::optional<int> TakeCaptured() { return std::exchange(captured_, std::nullopt); }
    /// Whether a key, button or pointer input came this frame.
    bool Touched() const { return touched_; }
    /// Whether inputs wait for the next frame (queued since the last one began).
    bool Waiting() const { return !queued_.empty() || !calls_.empty(); }
    /// Forgets the inputs that wait for the next frame.
    void DropWaiting() {
        queued_.clear();
        calls_.clear();
    }

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static InputKind KindOf(const std::string& name);
    bool held_[static_cast<size_t>(Key::Count)] = {};
    bool pressed_[static_cast<size_t>(Key::Count)] = {};
    bool happened_[static_cast<size_t>(AppEvent::Count)] = {};
    std::vector<std::pair<Key, bool>> queued_;
    std::vector<AppEvent> queuedEvents_;
    std::vector<std::function<void()>> calls_;
    Listener listener_;
    bool touched_ = false;
    InputKind lastKind_ = InputKind::Keys;
    bool capturing_ = false;
    std::optional<int> captured_;
};

/// Sends a press or release to every pointer target on `go`.
void PressObject(GameObject& go, bool down);

/// The game's view of the keyboard and the gamepad.
namespace Keyboard {
bool GetKey(Key k);
bool GetKeyDown(Key k);
}  // namespace Keyboard

/// What the player last pressed with (Input::lastKind of the running engine).
InputKind LastInputKind();

/// The game's side of binding a key (Input::BeginCapture): ask, see whether the window is
/// still to answer, take the answer (0: none given), or give up asking.
namespace KeyCapture {
void Begin();
bool Waiting();
std::optional<int> Take();
void Cancel();
}  // namespace KeyCapture

/// The game's view of the device's events in this frame.
namespace AppEvents {
bool Happened(AppEvent e);
}  // namespace AppEvents

/// The name an input script gives a key ("Left", "Z", ...).
const char* KeyName(Key k);

/// A scripted input file for headless runs: "TIME ACTION NAME" per line; ACTION is
/// down, up or tap of a key or button, or "event" with a device event's name. A recorded
/// game also names what it was played with: "seed N", "scene N", "level N" (0: the game's
/// own first level) and "seconds S" lines.
class InputScript {
public:
    struct Event {
        uint64_t frame;
        bool down;
        std::string name;  // a key name, "button:OBJECT", or a device event's name
        int line;
        bool appEvent = false;  // the line's action was "event"
    };
    /// Parses `text`; on a malformed line returns false with `error` naming its line.
    bool Parse(const std::string& text, const std::string& file, std::string& error);
    /// Applies every event due in `frame`.
    void Apply(uint64_t frame, Input& input) const;
    const std::vector<Event>& events() const { return events_; }
    std::optional<uint64_t> seed;
    std::optional<int> scene;
    std::optional<int> level;
    std::optional<double> seconds;

private:
    bool ParseSetting(const std::string& key, const std::string& value);
    std::vector<Event> events_;
};

}  // namespace engine

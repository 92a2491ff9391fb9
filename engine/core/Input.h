#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

enum class Key : uint8_t { Left, Right, Up, Down, Z, Escape, Return, Count };

/// Parses a key name as input files spell it ("Left", "Z", ...).
std::optional<Key> KeyFromName(const std::string& name);

/// A component that on-screen pointer presses reach (buttons).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void OnPointerDown() = 0;
    virtual void OnPointerUp() = 0;
};

/// Keyboard state for the current frame.
class Input {
public:
    /// Starts a frame: "pressed this frame" is cleared.
    void BeginFrame();
    void KeyDown(Key k);
    void KeyUp(Key k);
    /// A key event that arrives between frames (the window's event queue): applied when the
    /// next frame begins, so its "pressed this frame" is seen by that frame.
    void Queue(Key k, bool down) { queued_.push_back({k, down}); }
    /// Any other window event for the game (a pointer on a button): run when the next frame
    /// begins, after the queued keys, so button actions run in the frame's input step.
    void QueueCall(std::function<void()> apply) { calls_.push_back(std::move(apply)); }
    bool Held(Key k) const { return held_[Index(k)]; }
    bool Pressed(Key k) const { return pressed_[Index(k)]; }
    void ReleaseAll();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    bool held_[static_cast<size_t>(Key::Count)] = {};
    bool pressed_[static_cast<size_t>(Key::Count)] = {};
    std::vector<std::pair<Key, bool>> queued_;
    std::vector<std::function<void()>> calls_;
};

/// Sends a press or release to every pointer target on `go`.
void PressObject(GameObject& go, bool down);

/// The game's view of the keyboard.
namespace Keyboard {
bool GetKey(Key k);
bool GetKeyDown(Key k);
}  // namespace Keyboard

/// A scripted input file for headless runs: "TIME ACTION NAME" per line.
class InputScript {
public:
    struct Event {
        uint64_t frame;
        bool down;
        std::string name;  // a key name, or "button:OBJECT"
        int line;
    };
    /// Parses `text`; on a malformed line returns false with `error` naming its line.
    bool Parse(const std::string& text, const std::string& file, std::string& error);
    /// Applies every event due in `frame`.
    void Apply(uint64_t frame, Input& input) const;
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

}  // namespace engine

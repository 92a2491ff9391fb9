/*
 * Keeps the key, button and device-event state of the current frame, and plays scripted input into
 * it. Input that arrives between frames waits in queues until BeginFrame clears the last frame's
 * flags and applies it. InputScript::Parse turns text into events sorted by frame, and Apply feeds
 * those of one frame straight into KeyDown, KeyUp, Happen and PressObject, so it has to run after
 * that frame's BeginFrame or its presses are wiped. The Keyboard, KeyCapture and AppEvents
 * functions forward to the running engine's Input.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Entry i names the Key of value i, as KeyFromName and KeyName cast between the two. The assert
// below notices a missing name but not two in the wrong order.
const char* const kKeyNames[] = {
    "Left",     "Right",     "Up",    "Down",  "Z",         "Escape",      "Return",
    "P",        "Back",      "pad:A", "pad:B", "pad:Start", "pad:Up",      "pad:Down",
    "pad:Left", "pad:Right", "Space", "Minus", "Plus",      "LeftBracket", "RightBracket"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
const char* const kEventNames[] = {"focus-lost", "focus-gained", "background",
                                   "foreground", "pad-added",    "pad-removed"};
static_assert(std::size(kEventNames) == static_cast<size_t>(AppEvent::Count));
constexpr Key kPadKeys[] = {Key::PadA,    Key::PadB,    Key::PadStart, Key::PadUp,
                            Key::PadDown, Key::PadLeft, Key::PadRight};
constexpr const char* kButtonPrefix = "button:";
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

std::optional<AppEvent> AppEventFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kEventNames); ++i)
        if (name == kEventNames[i]) return static_cast<AppEvent>(i);
    return std::nullopt;
}

const char* AppEventName(AppEvent e) {
    return kEventNames[static_cast<size_t>(e)];
}

void Input::BeginFrame() {
    std::fill(std::begin(pressed_), std::end(pressed_), false);
    std::fill(std::begin(happened_), std::end(happened_), false);
    // Read before the queues are emptied. A device event alone leaves it false, unless it releases
    // a held pad key, since Tell sets it too.
    touched_ = Waiting();
    if (!touched_ && queuedEvents_.empty()) return;  // most frames: nothing came
    // A down and an up that waited together leave the key not held but still pressed for this
    // frame, because KeyUp does not clear pressed_; a quick tap is therefore seen.
    for (auto [k, down] : queued_) down ? KeyDown(k) : KeyUp(k);
    queued_.clear();
    for (AppEvent e : queuedEvents_) Happen(e);
    queuedEvents_.clear();
    std::vector<std::function<void()>> calls;
    calls.swap(calls_);  // an action may queue more; those wait for the next frame
    for (auto& call : calls) call();
}

const char* KeyName(Key k) {
    return kKeyNames[static_cast<size_t>(k)];
}

void Input::KeyDown(Key k) {
    // Only the change from up to down is a press: a repeated down for a key already held neither
    // sets pressed_ again nor reaches the listener.
    if (!held_[Index(k)]) {
        pressed_[Index(k)] = true;
        Tell(true, KeyName(k));
    }
    held_[Index(k)] = true;
}

void Input::KeyUp(Key k) {
    // An up for a key that is not held goes untold, which lets ReleaseAll and Happen call this for
    // keys in either state.
    if (held_[Index(k)]) Tell(false, KeyName(k));
    held_[Index(k)] = false;
}

void Input::Happen(AppEvent e) {
    happened_[static_cast<size_t>(e)] = true;
    if (listener_) listener_("event", AppEventName(e));
    // A pad that is gone sends no more releases, so its held keys would otherwise stay down.
    if (e == AppEvent::PadRemoved)
        for (Key k : kPadKeys) KeyUp(k);
}

void Input::ReleaseAll() {
    for (size_t i = 0; i < std::size(held_); ++i) KeyUp(static_cast<Key>(i));
    queued_.clear();
}

void Input::QueueReleaseAll() {
    // The releases are worked out from held_, which knows nothing of the waiting keys, so those
    // must go first. With Left held and a down of Z waiting, the queue ends up as just the up of
    // Left.
    queued_.clear();
    for (size_t i = 0; i < std::size(held_); ++i)
        if (held_[i]) queued_.push_back({static_cast<Key>(i), false});
}

InputKind Input::KindOf(const std::string& name) {
    if (name.starts_with("pad:")) return InputKind::Pad;
    return name.starts_with(kButtonPrefix) ? InputKind::Touch : InputKind::Keys;
}

void PressObject(GameObject& go, bool down) {
    // Told before the components act, so a listener hears the press ahead of whatever it sets off,
    // and even when no component on `go` takes pointers.
    Engine::Get().input.Tell(down, kButtonPrefix + go.name);
    for (auto& c : go.components())
        if (auto* t = dynamic_cast<PointerTarget*>(c.get()))
            down ? t->OnPointerDown() : t->OnPointerUp();
}

bool Keyboard::GetKey(Key k) {
    return Engine::Get().input.Held(k);
}
bool Keyboard::GetKeyDown(Key k) {
    return Engine::Get().input.Pressed(k);
}
InputKind LastInputKind() {
    return Engine::Get().input.lastKind();
}

void KeyCapture::Begin() {
    Engine::Get().input.BeginCapture();
}
bool KeyCapture::Waiting() {
    return Engine::Get().input.capturing();
}
std::optional<int> KeyCapture::Take() {
    return Engine::Get().input.TakeCaptured();
}
void KeyCapture::Cancel() {
    // Answers in the window's place with 0, the code for none given, so the next Take returns 0
    // rather than nothing. When no answer is awaited, a captured code not yet taken is kept.
    if (Waiting()) Engine::Get().input.Capture(0);
}

bool AppEvents::Happened(AppEvent e) {
    return Engine::Get().input.Happened(e);
}

namespace {

// A word of a bad line as the error quotes it: at most 80 characters of it.
std::string Quoted(const std::string& word) {
    constexpr size_t kMaxQuoted = 80;
    if (word.size() <= kMaxQuoted) return "'" + word + "'";
    return "'" + word.substr(0, kMaxQuoted) + "...'";
}

}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
    // Starting empty lets one object parse again. After a false return it holds what came before
    // the bad line, still unsorted.
    events_.clear();
    seed.reset();
    scene.reset();
    level.reset();
    seconds.reset();
    std::istringstream in(text);
    std::string raw;
    double last = 0;  // the time of the last event line: times never go back
    for (int line = 1; std::getline(in, raw); ++line) {
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string timeText, action, name, extra;
        if (!(words >> timeText)) continue;  // blank or comment line
        auto fail = [&](const std::string& why) {
            error = file + ":" + std::to_string(line) + ": " + why;
            return false;
        };
        if (!(words >> action)) return fail("expected 'TIME ACTION NAME'");
        // Two words can only be a setting such as "seed 7"; a third word makes the line an event.
        if (!(words >> name)) {
            if (ParseSetting(timeText, action)) continue;
            return fail(
                "expected 'TIME ACTION NAME', or 'seed N', 'scene N', 'level N', 'seconds S'");
        }
        if (words >> extra) return fail("expected 'TIME ACTION NAME'");
        char* end = nullptr;
        double t = std::strtod(timeText.c_str(), &end);
        // The whole word must be a number. The upper bound also keeps the frame number small: 1e7
        // seconds is frame 600000000.
        if (end == timeText.c_str() || *end != '\0' || !std::isfinite(t) || t < 0 || t > 1e7)
            return fail("bad time " + Quoted(timeText));
        if (t < last) return fail("time " + Quoted(timeText) + " is before the line above");
        last = t;
        // Sixty frames to the second, rounded to the nearest: 0.5 gives frame 30, and 0.51 gives
        // 30.6, so frame 31.
        auto frame = static_cast<uint64_t>(std::llround(t * 60));
        if (action == "event") {
            // Checked here because Apply dereferences the result of the same lookup without a
            // test.
            if (!AppEventFromName(name)) return fail("unknown event " + Quoted(name));
            events_.push_back({frame, true, name, line, true});
            continue;
        }
        if (action != "down" && action != "up" && action != "tap")
            return fail("unknown action " + Quoted(action) + " (down, up, tap or event)");
        // 7 is the length of "button:", so the prefix with no object name after it is refused as
        // an unknown key. Whether the object exists is left to Apply.
        bool isButton = name.rfind(kButtonPrefix, 0) == 0 && name.size() > 7;
        if (!isButton && !KeyFromName(name)) return fail("unknown key " + Quoted(name));
        events_.push_back({frame, action != "up", name, line});
        // The release comes one frame after the press: a tap at 1.0 is down in frame 60 and up in
        // frame 61.
        if (action == "tap") events_.push_back({frame + 1, false, name, line});
    }
    // A tap's release can lie behind the next line's events in the list, and Apply's binary search
    // needs frames in order. The sort is stable so that events of one frame keep the order of the
    // file.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

// False stands for an unknown key and for a bad value alike, so Parse reports both with one
// message.
bool InputScript::ParseSetting(const std::string& key, const std::string& value) {
    char* end = nullptr;
    // strtoull reports overflow through errno and does not clear it on success, so an older error
    // would make a good seed fail.
    errno = 0;
    if (key == "seed") {
        const unsigned long long n = std::strtoull(value.c_str(), &end, 10);
        // strtoull takes a minus sign and wraps around, which would turn "-1" into
        // 18446744073709551615.
        if (value.empty() || value[0] == '-' || *end != '\0' || errno != 0) return false;
        seed = n;
        return true;
    }
    if (key == "scene") {
        const long n = std::strtol(value.c_str(), &end, 10);
        // No errno test is needed: a number too large for long comes back as the largest long and
        // fails the range check.
        if (value.empty() || *end != '\0' || n < 0 || n > 4) return false;
        scene = static_cast<int>(n);
        return true;
    }
    if (key == "level") {
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n < 0 || n > 1000) return false;
        level = static_cast<int>(n);
        return true;
    }
    if (key == "seconds") {
        const double t = std::strtod(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !std::isfinite(t) || t < 0 || t > 1e6) return false;
        seconds = t;
        return true;
    }
    return false;
}

void InputScript::Apply(uint64_t frame, Input& input) const {
    // Finds exactly the events of `frame`; those of a frame for which this is not called are
    // passed over, not caught up later.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, uint64_t f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        if (it->appEvent) {
            input.Happen(*AppEventFromName(it->name));
            continue;
        }
        if (auto key = KeyFromName(it->name)) {
            it->down ? input.KeyDown(*key) : input.KeyUp(*key);
            continue;
        }
        // What is neither an event nor a key can only be a button, as Parse let nothing else
        // through. The object is looked up when the event is due, so the press and the release of
        // a tap each search for it.
        const std::string object = it->name.substr(std::string(kButtonPrefix).size());
        GameObject* go = Engine::Get().world.Find(object);
        if (!go) {
            Log::Write("input: no active object '" + object + "' for " + it->name);
            continue;
        }
        PressObject(*go, it->down);
    }
}

}  // namespace engine

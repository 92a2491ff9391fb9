/*
 * Runs the game in a window: each pass of the loop takes the waiting SDL events, runs as many
 * fixed engine steps as the elapsed time has earned, and presents one picture. Keys go into the
 * engine's input queue, while mouse and finger presses become queued calls on the pointer router,
 * so neither touches the game in the middle of a step. The session first sets up systems,
 * renderer, input script and scene, then loops until the window closes or the frame limit is
 * reached.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Runner.h"
#include "engine/gfx/Renderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Window.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

namespace {

constexpr int kMaxStepsPerDisplayFrame = 4;  // after a slow frame, drop time, don't chase it
constexpr double kVsyncSlack = 0.0005;       // seconds of timer jitter read as one whole step

// Both Enter keys give the same Key. A key the game has no use for gives nullopt, and OnKey drops
// it.
std::optional<Key> MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_z:
            return Key::Z;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

// Builds a new list from the live colliders on each call, so the outlines follow whatever the
// physics holds at that moment.
std::vector<Renderer::Box> ColliderBoxes() {
    std::vector<Renderer::Box> out;
    for (const auto& c : Physics2D::Colliders()) out.push_back({c.center, c.size, c.rotation});
    return out;
}

// One run of the windowed game. The window outlives the engine, so the renderer can
// still read the last frame back for the screenshot when the engine ends.
class Session {
public:
    explicit Session(const CliOptions& cli) : engine_(MakeEngineOptions(cli)) {
        InstallSystems(engine_);
        auto r = std::make_unique<Renderer>(engine_, window_.renderer());
        // Taken before the move below empties r; from then on the engine owns the renderer and
        // this pointer only borrows it.
        renderer_ = r.get();
        renderer_->SetDebugBoxes(&ColliderBoxes);
        engine_.AddSystem(std::move(r));
        if (auto script = LoadInputScript(cli)) engine_.SetInputScript(std::move(*script));
        engine_.LoadSceneNow(cli.scene);
        // Rounded to the nearest frame: 2.51 seconds is 150.6, so 151 frames. Without the flag the
        // limit stays 0, so the default number of seconds does not end a windowed run.
        if (cli.secondsGiven) limit_ = static_cast<uint64_t>(std::llround(cli.seconds * 60));
    }

    int Run() {
        const double freq = double(SDL_GetPerformanceFrequency());
        uint64_t last = SDL_GetPerformanceCounter();
        double owed = Clock::kStep;  // the first display frame runs one step
        while (running_) {
            PumpEvents();
            const uint64_t now = SDL_GetPerformanceCounter();
            double dt = double(now - last) / freq;
            last = now;
            // Without this, jitter around one step would make some passes run no step and others
            // two. If a step is 16.67 ms, a measured 16.9 ms is within the half millisecond and
            // counts as exactly one.
            if (std::fabs(dt - Clock::kStep) < kVsyncSlack) dt = Clock::kStep;
            // After a stall worth ten steps only four are owed, and the rest of the time is lost
            // to the game.
            owed = std::min(owed + dt, kMaxStepsPerDisplayFrame * Clock::kStep);
            int steps = 0;
            for (; owed >= Clock::kStep && running_; ++steps) {
                engine_.RunFrame();
                owed -= Clock::kStep;
                // Counted per engine step and not per picture, so a limit in the middle of a
                // catch-up ends the run at once, even with steps still owed.
                if (limit_ && ++frames_ >= limit_) running_ = false;
            }
            renderer_->Present(true);
            if (steps == 0) SDL_Delay(1);  // no vsync: don't spin
        }
        EndRun(engine_);
        return 0;
    }

private:
    void PumpEvents() {
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
            switch (ev.type) {
                case SDL_QUIT:
                    running_ = false;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    OnKey(ev.key);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    OnMouse(ev.button);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                    OnFinger(ev.tfinger);
                    break;
                case SDL_WINDOWEVENT:
                    // Releases that happen while another window has the focus do not arrive here,
                    // so a held key or pointer would stay down.
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        engine_.input.ReleaseAll();
                        engine_.input.QueueCall([this] { pointers_.ReleaseAll(); });
                    }
                    break;
                default:
                    break;
            }
        }
    }

    void OnKey(const SDL_KeyboardEvent& k) {
        const bool down = k.type == SDL_KEYDOWN;
        // A long press makes SDL repeat the key-down; only the first one counts.
        if (down && k.repeat) return;
        // Tested before MapKey, because Enter alone belongs to the game. The release returns early
        // as well, so the game sees neither half of the shortcut.
        const bool altEnter = k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT);
        if (k.keysym.sym == SDLK_F11 || altEnter) {
            if (down) window_.ToggleFullscreen();
            return;
        }
        if (k.keysym.sym == SDLK_F3) {
            if (down) renderer_->ToggleDebugBoxes();
            return;
        }
        if (auto key = MapKey(k.keysym.sym)) engine_.input.Queue(*key, down);
    }

    void OnMouse(const SDL_MouseButtonEvent& m) {
        // SDL can report a touch a second time as a mouse event with this id; OnFinger handles
        // touches, so taking both would press twice.
        if (m.which == SDL_TOUCH_MOUSEID || m.button != SDL_BUTTON_LEFT) return;
        const float ratio = window_.PixelRatio();
        Pointer(PointerRouter::kMouse, m.x * ratio, m.y * ratio, m.type == SDL_MOUSEBUTTONDOWN);
    }

    void OnFinger(const SDL_TouchFingerEvent& f) {
        // Finger positions are fractions of the window, unlike the mouse's points: 0.5 across an
        // output 1152 pixels wide is pixel 576.
        Pointer(static_cast<int64_t>(f.fingerId), f.x * renderer_->outputWidth(),
                f.y * renderer_->outputHeight(), f.type == SDL_FINGERDOWN);
    }

    // Buttons are pressed in the next frame's input step, where the game expects it; the
    // position is read now, against the letterbox the player saw.
    void Pointer(int64_t id, float px, float py, bool down) {
        // Only a press needs a position; a release is matched to its press by the id.
        if (down) {
            const Vec2 at = renderer_->letterbox().ToField(px, py);
            engine_.input.QueueCall([this, id, at] { pointers_.Down(id, at); });
        } else {
            engine_.input.QueueCall([this, id] { pointers_.Up(id); });
        }
    }

    // Members are built from the top and destroyed from the bottom, so window_ must stay above
    // engine_ for the window to outlive it.
    Window window_;
    Engine engine_;
    Renderer* renderer_ = nullptr;
    PointerRouter pointers_;
    uint64_t limit_ = 0;  // 0: run until the window closes
    uint64_t frames_ = 0;
    bool running_ = true;
};

}  // namespace

int RunWindowed(const CliOptions& cli) {
    Session session(cli);
    return session.Run();
}

}  // namespace engine

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/buttons/PointerRouter.h"
#include "engine/gfx/Renderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowKeys.h"
#include "engine/platform/WindowPlace.h"
#include "engine/shell/Bot.h"
#include "engine/shell/InputRecorder.h"
#include "engine/shell/Runner.h"
#include "engine/shell/StopSignals.h"

namespace engine {

namespace {

// Preferences of the desktop window, beside the game's own keys.
constexpr const char* kWholePixelsKey = "wholePixels";
constexpr const char* kFullscreenKey = "fullscreen";

std::vector<Renderer::Box> ColliderBoxes() {
    std::vector<Renderer::Box> out;
    for (const auto& c : Physics2D::Colliders()) out.push_back({c.center, c.size, c.rotation});
    return out;
}

// One run of the windowed game. The window outlives the engine, so the renderer can
// still read the last frame back for the screenshot when the engine ends.
class Session {
public:
    Session(const CliOptions& cli, FrameHook atFrame) : Session(cli, LoadInputScript(cli)) {
        atFrame_ = std::move(atFrame);
        // Driven by frames, a present need not wait for the display.
        if (atFrame_) SDL_RenderSetVSync(window_.renderer(), 0);
    }

    Session(const CliOptions& given, std::optional<InputScript> script)
        : cli_(WithScriptSettings(given, script)),
          run_(FastStart(MakeRunOptions(cli_), cli_.scene)),
          engine_(run_.engine) {
        Device::Install(&device_);
        run_.systems.window = window_.renderer();
        InstallSystems(engine_, run_.systems);
        renderer_ = engine_.FindSystem<Renderer>();
        renderer_->SetDebugBoxes(&ColliderBoxes);
        renderer_->SetWholePixels(engine_.prefs.GetInt(kWholePixelsKey, 1) == 1);
        // A size given in the environment (tests, tools) is neither restored nor kept.
        if (!std::getenv("GRUMBO_WINDOW")) {
            place_.emplace(window_, engine_.prefs);
            place_->Restore();
        }
        if (script) engine_.SetInputScript(std::move(*script));
        if (!cli_.record.empty()) recorder_.emplace(engine_, cli_.record, cli_);
        if (cli_.bot) bot_.emplace(engine_);
        engine_.LoadSceneNow(cli_.scene);
        if (cli_.secondsGiven) limit_ = static_cast<uint64_t>(std::llround(cli_.seconds * 60));
    }

    ~Session() { Device::Install(nullptr); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // One turn of the host's loop: the events, the steps due, a present.
    LoopTurn Turn() {
        if (StopSignals::Asked()) return {false, 0};  // ends as a closed window does
        if (!started_) CompleteStart();
        if (atFrame_) atFrame_(frames_);
        PumpEvents();
        const uint64_t now = SDL_GetPerformanceCounter();
        const int steps = atFrame_ ? 1 : pacer_.Steps(double(now - last_) / freq_);
        last_ = now;
        for (int i = 0; i < steps && running_; ++i) {
            if (limit_ && frames_ >= *limit_) {
                running_ = false;
                break;
            }
            if (bot_) bot_->Step();
            engine_.RunFrame();
            ++frames_;
            if (device_.quitting()) running_ = false;
        }
        if (steps > 0) FollowSettings();
        if (steps > 0 || redraw_) {
            renderer_->Present(true);  // waits for vsync when the driver has it
            redraw_ = false;
            return {running_, 0};
        }
        // Nothing new to show: the host may sleep until the next step is due.
        return {running_, std::max(static_cast<int>(pacer_.UntilNextStep() * 1000), 1)};
    }

    int Finish() {
        if (place_) place_->Keep();
        EndRun(engine_, run_.systems);
        if (recorder_) recorder_->Finish(frames_);
        return 0;
    }

private:
    // The first scene is built from its own data alone; the rest of the data is read (in
    // its compact form) and checked, and the sound device and the pads opened, before the
    // first frame, so the first frame shown is the ready game's and its art is read once.
    static RunOptions FastStart(RunOptions run, int scene) {
        run.engine.firstScene = scene;
        run.systems.soundLater = true;
        return run;
    }

    void CompleteStart() {
        started_ = true;
        engine_.CompleteData();  // bad data ends the run here, as it would before the window
        if (AudioSystem* audio = engine_.FindSystem<AudioSystem>()) audio->OpenDevice();
        device_.OpenControllers();
        if (const ArtImage* icon = renderer_->art().Find(kWindowIcon)) window_.SetIcon(*icon);
    }

    void ToggleWholePixels() {
        renderer_->SetWholePixels(!renderer_->wholePixels());
        engine_.prefs.SetInt(kWholePixelsKey, renderer_->wholePixels() ? 1 : 0);
    }

    void ToggleFullscreen() {
        window_.ToggleFullscreen();
        engine_.prefs.SetInt(kFullscreenKey, window_.Fullscreen() ? 1 : 0);
        redraw_ = true;
    }

    // The game's settings panel turns these two by their preferences, as F10 and F11 do.
    void FollowSettings() {
        const bool whole = engine_.prefs.GetInt(kWholePixelsKey, 1) == 1;
        if (whole != renderer_->wholePixels()) {
            renderer_->SetWholePixels(whole);
            redraw_ = true;
        }
        if ((engine_.prefs.GetInt(kFullscreenKey, 0) == 1) != window_.Fullscreen()) {
            window_.ToggleFullscreen();
            redraw_ = true;
        }
        bound_.clear();
        for (const KeyBinding& b : kKeyBindings)
            if (const int code = engine_.prefs.GetInt(b.pref, 0); code != 0)
                bound_.push_back({static_cast<SDL_Keycode>(code), b.key});
    }

    void PumpEvents() {
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
            device_.Handle(ev, engine_.input);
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
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    renderer_->ReloadTextures();
                    redraw_ = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_TERMINATING:
                    engine_.FlushStores();  // the system may end the app without a word
                    break;
                case SDL_WINDOWEVENT:
                    OnWindow(ev.window);
                    break;
                default:
                    break;
            }
        }
    }

    void OnWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // In the next frame, as every window input is, so a record has it there.
                engine_.input.QueueReleaseAll();
                engine_.input.QueueCall([this] { pointers_.ReleaseAll(); });
                engine_.stores.WriteNow();
                break;
            case SDL_WINDOWEVENT_MOVED:
                if (place_) place_->Keep();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (place_) place_->Keep();
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                redraw_ = true;
                break;
            default:
                break;
        }
    }

    void OnKey(const SDL_KeyboardEvent& k) {
        const bool down = k.type == SDL_KEYDOWN;
        if (down && k.repeat) return;
        if (down && engine_.input.capturing()) {  // a key being bound: its code, not its use
            engine_.input.Capture(k.keysym.sym == SDLK_ESCAPE ? 0 : k.keysym.sym);
            return;
        }
        const WindowKey key = MapWindowKey(k.keysym.sym, k.keysym.mod, bound_);
        switch (key.kind) {
            case WindowKey::Kind::Fullscreen:
                if (down) ToggleFullscreen();
                break;
            case WindowKey::Kind::Quit:
                if (down) running_ = false;
                break;
            case WindowKey::Kind::DebugBoxes:
                if (down) renderer_->CycleDebugView();
                redraw_ = true;
                break;
            case WindowKey::Kind::WholePixels:
                if (down) ToggleWholePixels();
                break;
            case WindowKey::Kind::Game:
                engine_.input.Queue(key.key, down);
                break;
            case WindowKey::Kind::None:
                break;
        }
    }

    void OnMouse(const SDL_MouseButtonEvent& m) {
        if (m.which == SDL_TOUCH_MOUSEID || m.button != SDL_BUTTON_LEFT) return;
        const float ratio = window_.PixelRatio();
        Pointer(PointerRouter::kMouse, m.x * ratio, m.y * ratio, m.type == SDL_MOUSEBUTTONDOWN);
    }

    void OnFinger(const SDL_TouchFingerEvent& f) {
        Pointer(static_cast<int64_t>(f.fingerId), f.x * renderer_->outputWidth(),
                f.y * renderer_->outputHeight(), f.type == SDL_FINGERDOWN);
    }

    // Buttons are pressed in the next frame's input step, where the game expects it; the
    // position is read now, against the letterbox the player saw.
    void Pointer(int64_t id, float px, float py, bool down) {
        if (down) {
            const Letterbox lb = renderer_->letterbox();
            const Vec2 at = lb.ToField(px, py);
            const float strip = lb.strip();
            engine_.input.QueueCall([this, id, at, strip] { pointers_.Down(id, at, strip); });
        } else {
            engine_.input.QueueCall([this, id] { pointers_.Up(id); });
        }
    }

    Window window_;
    DesktopDevice device_{false};  // after the window: it opens the game controllers later
    CliOptions cli_;
    RunOptions run_;
    Engine engine_;
    StopSignals::Guard guard_{engine_.stores};
    std::optional<InputRecorder> recorder_;
    std::optional<Bot> bot_;
    std::optional<WindowPlace> place_;  // none when GRUMBO_WINDOW gives the size
    Renderer* renderer_ = nullptr;
    PointerRouter pointers_;
    FramePacer pacer_;
    FrameHook atFrame_;              // set: one frame a turn, whatever the clock says
    std::optional<uint64_t> limit_;  // frames to run; none: until the window closes
    const double freq_ = double(SDL_GetPerformanceFrequency());
    uint64_t last_ = SDL_GetPerformanceCounter();
    uint64_t frames_ = 0;
    bool running_ = true;
    bool redraw_ = true;           // the window shows nothing yet, or lost what it showed
    bool started_ = false;         // the data is complete, the sound device and the pads open
    std::vector<BoundKey> bound_;  // the keys the player bound, from the preferences
};

}  // namespace

int RunWindowed(const CliOptions& cli) {
    return RunWindowed(cli, nullptr);
}

int RunWindowed(const CliOptions& cli, const FrameHook& atFrame) {
    const StopSignals signals;  // before the window, so SDL puts in no handlers of its own
    // Shared with the host's loop, which in the browser outlives this call.
    auto session = std::make_shared<Session>(cli, atFrame);
    return RunMainLoop([session] { return session->Turn(); },
                       [session] { return StopSignals::ExitCode(session->Finish()); });
}

}  // namespace engine

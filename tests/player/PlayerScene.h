#pragma once
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/gfx/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

namespace player_test {

/// The player fixture: a bottom floor at y 0 across the field, a second floor at 0.7 on the
/// right (x 1.1 .. 2.25), a special floor at 1.4 and a top floor at 2.1 on the left
/// (x -2.25 .. -1.1), side limits reached at x = +-1.8. The character starts at (0, 0) with
/// a step time of 0.09 s (6 frames a step, 33 frames a hop's rise), sprites "L0".."L11"
/// facing left and "R0".."R10" facing right.
class PlayerScene {
public:
    testing_support::TestEngine e{std::string(GRUMBO_TEST_FIXTURES) + "/player"};
    PlayerController* p = nullptr;

    PlayerScene() {
        e->LoadSceneNow(1);
        e.Frames(1);
        p = PlayerController::instance.get();
    }

    /// Key events reach the next frame, as window events do.
    void Down(engine::Key k) { e->input.Queue(k, true); }
    void Up(engine::Key k) { e->input.Queue(k, false); }
    void Frames(int n) { e.Frames(n); }
    void Seconds(double s) { e.Frames(static_cast<int>(std::lround(s * 60))); }
    uint64_t frame() { return e->clock.frame(); }

    /// Puts the character somewhere before the next frame, facing left unless told.
    void Place(float x, float y, bool right = false) {
        p->gameObject().SetPosition({x, y, 0});
        p->animRight = right;
    }
    engine::Vec3 pos() const { return p->gameObject().position(); }
    /// The shown walk frame's name within the fixture's art file ("L2" for "walk/L2").
    std::string shown() const {
        const std::string& s = p->playerSprite->sprite;
        return s.substr(s.find('/') + 1);
    }

    std::vector<nlohmann::json> Events(const std::string& ev) { return e.Events(ev); }
    /// Trace events of type `ev` from frame `from` on.
    std::vector<nlohmann::json> EventsFrom(const std::string& ev, uint64_t from) {
        std::vector<nlohmann::json> out;
        for (auto& j : e.Events(ev))
            if (j["f"].get<uint64_t>() >= from) out.push_back(j);
        return out;
    }
    /// The y values at which the character came to rest (two frames without a change in
    /// y), in order; a way to read a sequence of steps off the trace.
    std::vector<float> RestingHeights(uint64_t from);
    /// Frames in which the shown frame changed, with the new frame number.
    std::vector<std::pair<uint64_t, int>> FrameChanges(uint64_t from);
};

inline std::vector<float> PlayerScene::RestingHeights(uint64_t from) {
    std::vector<float> out;
    auto ev = EventsFrom("player", from);
    for (size_t i = 0; i < ev.size(); ++i) {
        const float y = ev[i]["y"].get<float>();
        const bool last = i + 1 == ev.size();
        const bool holds = last ||
                           ev[i + 1]["f"].get<uint64_t>() > ev[i]["f"].get<uint64_t>() + 1 ||
                           ev[i + 1]["y"].get<float>() == y;
        if (holds && (out.empty() || std::fabs(out.back() - y) > 1e-4f)) out.push_back(y);
    }
    return out;
}

inline std::vector<std::pair<uint64_t, int>> PlayerScene::FrameChanges(uint64_t from) {
    std::vector<std::pair<uint64_t, int>> out;
    int last = -1;
    for (auto& j : e.Events("player")) {
        const int f = j["frame"].get<int>();
        if (f == last) continue;
        last = f;
        if (j["f"].get<uint64_t>() >= from) out.emplace_back(j["f"].get<uint64_t>(), f);
    }
    return out;
}

}  // namespace player_test

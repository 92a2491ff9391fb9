/*
 * Plays the game by reading object positions from the world and queueing key and button input.
 * Each Step takes a fresh snapshot of the objects, then works the on-screen buttons, then steers
 * the player. The snapshot holds raw pointers, so it is rebuilt at the start of a step and not
 * used after it; calls that run later look objects up by name. Hold remembers which keys are down,
 * so only changes reach the input queue.
 */
#include "engine/shell/Bot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace engine {

namespace {

constexpr uint64_t kButtonDelay = 40;  // steps a button is shown before the bot presses it
constexpr float kNear = 0.05f;         // close enough to a spot to stop walking
constexpr int kStillToHop = 3;         // frames without vertical motion: standing on a floor

std::vector<std::string> Names(const DataFileChecker& c, const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    if (!j.contains(key) || !j[key].is_array()) c.Fail(key, "expected a list of names");
    for (auto& n : j[key]) {
        if (!n.is_string()) c.Fail(key, "expected a list of names");
        out.push_back(n.get<std::string>());
    }
    return out;
}

float Number(const DataFileChecker& c, const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_number()) c.Fail(key, "expected a number");
    return j[key].get<float>();
}

// Demo play on the main menu uses the same bot.
const bool kDemoPlayer = (Engine::SetAutoplayerMaker([](Engine& e) -> Engine::Autoplayer {
                              // The returned closure shares ownership of the bot, so the bot lives
                              // as long as the last copy of that closure.
                              auto bot = std::make_shared<Bot>(e);
                              return [bot] { bot->Step(); };
                          }),
                          true);

}  // namespace

Bot::Bot(Engine& e) : engine_(e) {
    const std::filesystem::path file = e.data.folder() / "bot.json";
    const nlohmann::json j = ReadJsonFile(file);
    const DataFileChecker c{Utf8(file)};
    c.Keys(j, "",
           {"comment", "player", "ape", "buttons", "deadlyTags", "catchTags", "climb", "topSpan",
            "dodgeRadius"});
    for (auto [key, out] : {std::pair{"player", &player_}, std::pair{"ape", &ape_}}) {
        if (!j.contains(key) || !j[key].is_string()) c.Fail(key, "expected an object name");
        *out = j[key].get<std::string>();
    }
    buttons_ = Names(c, j, "buttons");
    deadly_ = Names(c, j, "deadlyTags");
    catch_ = Names(c, j, "catchTags");
    topSpan_ = Number(c, j, "topSpan");
    dodgeRadius_ = Number(c, j, "dodgeRadius");
    if (!j.contains("climb") || !j["climb"].is_array()) c.Fail("climb", "expected a list");
    for (auto& step : j["climb"]) {
        c.Keys(step, "climb", {"belowY", "x"});
        climb_.push_back({Number(c, step, "belowY"), Number(c, step, "x")});
    }
}

void Bot::Step() {
    ++steps_;
    Look();
    PressButtons();
    const GameObject* player = Seen(player_);
    if (!player) {
        // Lets go of every key Steer can hold, so none stays down while the player is absent.
        // Buttons were handled before this point, which is why menus still work without a player.
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Z}) Hold(k, false);
        stillFrames_ = 0;
        return;
    }
    const Vec3 p = player->position();
    // Counts steps in a row in which y moved by less than 1e-4. One such step could be the top of
    // a hop, so the player counts as grounded only from the third.
    stillFrames_ = std::fabs(p.y - lastY_) < 1e-4f ? stillFrames_ + 1 : 0;
    lastY_ = p.y;
    Steer(p, stillFrames_ >= kStillToHop);
}

void Bot::PressButtons() {
    // Last step's presses are released before new ones are queued, so a press lasts one step. The
    // calls capture the name, not the pointer, because the object may be gone by the time the
    // queue runs.
    for (const std::string& name : toRelease_)
        engine_.input.QueueCall([this, name] {
            if (GameObject* b = engine_.world.Find(name)) PressObject(*b, false);
        });
    toRelease_.clear();
    for (const std::string& name : buttons_) {
        const GameObject* b = Seen(name);
        if (!b) {
            // Forgetting a hidden button restarts its delay when it shows again.
            seen_.erase(name);
            continue;
        }
        // try_emplace leaves an existing entry alone, so this stays the step of the first
        // sighting. A button first seen at step 100 is pressed at step 139, as (139 - 100) % 40 is
        // 39, and again at 179 if it still shows.
        const uint64_t first = seen_.try_emplace(name, steps_).first->second;
        if ((steps_ - first) % kButtonDelay != kButtonDelay - 1) continue;
        engine_.input.QueueCall([this, name] {
            if (GameObject* g = engine_.world.Find(name)) PressObject(*g, true);
        });
        toRelease_.push_back(name);
    }
}

void Bot::Steer(Vec3 p, bool grounded) {
    Hold(Key::Up, false);  // a hop is a tap: let go the step after pressing
    float target = p.x;
    bool hop = false, spray = false;
    // The first entry whose belowY is above the player wins, so the list must run from the lowest
    // belowY up. With -2 then 1, a player at y = -1 takes the second entry; in reverse order the
    // entry for 1 would hide the one for -2.
    auto step = std::find_if(climb_.begin(), climb_.end(),
                             [&](const ClimbStep& s) { return p.y < s.belowY; });
    if (step != climb_.end()) {
        target = step->x;
        hop = grounded && std::fabs(p.x - target) < kNear;
    } else {
        const GameObject* ape = Seen(ape_);
        // Without an ape in sight the player heads for the middle, x = 0.
        target = std::clamp(ape ? ape->position().x : 0.f, -topSpan_, topSpan_);
        spray = true;
    }
    // A power-up falling within reach is worth a detour.
    for (const GameObject* g : catchSeen_)
        if (std::fabs(g->position().y - p.y) < 1.5f) target = g->position().x;
    // Deadly things close by, level with or above the player: step away from them.
    for (const GameObject* g : deadlySeen_) {
        const Vec3 d = g->position() - p;
        // Runs last so that dodging overrides both the route and a power-up. If several things are
        // close, the last in the list decides; one straight above (d.x = 0) sends the player
        // right.
        if (std::fabs(d.x) < dodgeRadius_ && d.y > -0.3f && d.y < 1.5f) {
            target = p.x + (d.x > 0 ? -1.f : 1.f);
            hop = false;
        }
    }
    const float dx = target - p.x;
    // Within kNear of the target both keys are let go, so the player does not swing back and forth
    // across it.
    Hold(Key::Left, dx < -kNear);
    Hold(Key::Right, dx > kNear);
    Hold(Key::Z, spray);
    // Up was released at the top of this call, so this queues a fresh press each time.
    if (hop) Hold(Key::Up, true);
}

void Bot::Look() {
    named_.clear();
    catchSeen_.clear();
    deadlySeen_.clear();
    auto has = [](const std::vector<std::string>& names, const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    engine_.world.ForEachWithComponents([&](GameObject& go) {
        if (!go.activeInHierarchy() || go.pendingDestroy()) return;
        if (go.name == player_ || go.name == ape_ || has(buttons_, go.name))
            named_.try_emplace(go.name, &go);
        if (has(catch_, go.tag)) catchSeen_.push_back(&go);
        if (has(deadly_, go.tag)) deadlySeen_.push_back(&go);
    });
}

const GameObject* Bot::Seen(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

void Bot::Hold(Key key, bool down) {
    // A key not yet in the map starts as false, so a first release queues nothing.
    bool& held = held_[key];
    if (held == down) return;
    held = down;
    engine_.input.Queue(key, down);
}

}  // namespace engine

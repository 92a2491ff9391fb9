/*
 * Watches the game for three moments and puts up one hint at a time. Update runs down the hint on
 * screen and calls Watch only when none is showing; Watch picks the first due hint whose
 * preference is unset, and Show stores that preference before drawing. The clock sinceSpray_ links
 * two of them: showing the spray hint starts it, and the hop hint waits for it.
 */
#include "ui/FirstHints.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/PlayerController.h"
#include "rules/FlowerController.h"
#include "rules/FlowerManager.h"
#include "rules/ScoreManager.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(FirstHints);

namespace {

constexpr float kFloorStep = 0.7f;    // floors lie this far apart
constexpr float kArrowAbove = 0.35f;  // the arrow's centre above the floor it points at
constexpr float kLabelAbove = 1.75f;  // the hop hint's label above the player

const char* PrefKey(FirstHints::Hint h) {
    switch (h) {
        case FirstHints::Hint::Spray:
            return "hintSpray";
        case FirstHints::Hint::Hop:
            return "hintHop";
        // Leaves the switch for the return below it, so the function has a result on every path.
        case FirstHints::Hint::Steal:
            break;
    }
    return "hintSteal";
}

// The key the player bound under `pref`, else the default's name.
std::string KeyOf(const char* pref, const char* fallback) {
    // 0 is the default passed to the lookup, so it stands for a key the player has not bound.
    const int code = engine::GetPref(pref, 0);
    return code != 0 ? engine::Device::Get().KeyName(code) : fallback;
}

engine::InputKind Kind() {
    return engine::LastInputKind();
}

}  // namespace

void FirstHints::Fields(engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("backing", backing);
    v.Field("arrow", arrow);
    v.Field("floors", floors);
    v.Field("showSeconds", showSeconds);
    v.Field("hopAfter", hopAfter);
}

std::string FirstHints::Text(Hint h) {
    const engine::InputKind kind = Kind();
    const bool pad = kind == engine::InputKind::Pad, touch = kind == engine::InputKind::Touch;
    // Worked out before the switch because both the spray and the steal hint name this control.
    const std::string spray = pad ? "A" : touch ? "THE SPRAY BUTTON" : KeyOf("keySpray", "Z");
    switch (h) {
        case Hint::Spray:
            return "STAND UNDER THE APE\nAND SPRAY: " + spray;
        case Hint::Hop:
            return (pad     ? "PAD UP"
                    : touch ? "THE UP BUTTON"
                            : KeyOf("keyHop", "UP")) +
                   " HOPS TO\nA HIGHER FLOOR";
        case Hint::Steal:
            break;
    }
    return "BEES STEAL FLOWERS:\nSPRAY THEM WITH " + spray;
}

bool FirstHints::Shown(Hint h) {
    return engine::GetPref(PrefKey(h), 0) == 1;
}

void FirstHints::Start() {
    Hide();
}

void FirstHints::Update() {
    // Returning here also stops both clocks, so nothing advances or shows during a demo.
    if (engine::InDemo()) return;
    const float dt = engine::Time::deltaTime();
    if (left_ > 0) {
        left_ -= dt;
        if (left_ <= 0) Hide();
    }
    // A negative value means the clock has not started, and adding time to it would make it start
    // by itself.
    if (sinceSpray_ >= 0) sinceSpray_ += dt;
    // Tested again rather than as an else, so a hint that has just run out can be followed by the
    // next one in the same frame.
    if (left_ <= 0) Watch();
}

void FirstHints::Watch() {
    const PlayerController* player = PlayerController::instance.get();
    const ScoreManager* state = ScoreManager::instance.get();
    if (!player || !state || player->isDead || player->isWinner) return;
    // A countdown below its start value has ticked at least once; the two flags rule out a stopped
    // clock and the tally.
    const bool ticking = ScoreManager::timeDown < ScoreManager::kStartTimeDown &&
                         !state->stopTimeDown && !state->inScoreUp;
    if (ticking && !Shown(Hint::Spray)) {
        Show(Hint::Spray);
        return;
    }
    // If a theft happens while the spray hint is due or showing, this hint waits and appears later
    // only if a flower is still being carried then.
    if (AnyFlowerCarried() && !Shown(Hint::Steal)) {
        Show(Hint::Steal);
        return;
    }
    // With the default times this is 5 seconds after the spray hint appeared: 4 to read it and 1
    // more. A clock still at -1 can't pass the test.
    if (sinceSpray_ >= showSeconds + hopAfter && !player->inMoveProcess && !Shown(Hint::Hop))
        Show(Hint::Hop);
}

void FirstHints::Show(Hint h) {
    // Stored before the label is checked. Without a label left_ stays 0 and Watch runs again next
    // frame, and the stored preference keeps it from choosing the same hint for ever.
    engine::SetPref(PrefKey(h), 1);
    if (!label) return;
    left_ = showSeconds;
    if (h == Hint::Spray) sinceSpray_ = 0;
    label->SetText(Text(h));
    label->color.a = 1;
    if (backing) backing->color.a = 0.7f;
    engine::Vec2 at;
    // The search runs only for the hop hint, and `at` is filled only when it succeeds, so `at` may
    // be used only while `points` is true.
    const bool points = h == Hint::Hop && HopTarget(at);
    const PlayerController* player = PlayerController::instance.get();
    // The hop hint stands over the player, pointing on; the others over the garden.
    engine::Vec3 place = label->gameObject().position();
    if (points && player) {
        const engine::Vec2 p = HitFeedback::FieldPosition(player->gameObject().position());
        // Only the height follows the player; the label stays centred across the field.
        place = {0, p.y + kLabelAbove, 0};
    } else {
        place = {0, -0.25f, 0};
    }
    label->gameObject().SetPosition(place);
    if (backing) backing->gameObject().SetPosition(place);
    if (!arrow) return;
    arrow->color.a = points ? 1 : 0;
    if (points) arrow->gameObject().SetPosition({at.x, at.y, 0});
}

void FirstHints::Hide() {
    left_ = 0;
    if (label) label->color.a = 0;
    if (backing) backing->color.a = 0;
    if (arrow) arrow->color.a = 0;
}

bool FirstHints::AnyFlowerCarried() const {
    const FlowerManager* garden = FlowerManager::instance.get();
    if (!garden) return false;
    for (engine::ObjectHandle h : garden->gameObject().children())
        if (const engine::GameObject* go = engine::Resolve(h))
            if (const auto* f = go->GetComponent<FlowerController>(); f && f->bePick) return true;
    return false;
}

bool FirstHints::HopTarget(engine::Vec2& at) const {
    const PlayerController* player = PlayerController::instance.get();
    if (!player) return false;
    const engine::Vec3 feet = player->gameObject().position();
    // Larger than any distance in the field, so it doubles as the sign that no floor was found.
    float best = 1e9f;
    for (const engine::ObjectRef& ref : floors) {
        const engine::GameObject* floor = ref.get();
        const auto* box = floor ? floor->GetComponent<engine::BoxCollider2D>() : nullptr;
        if (!box) continue;
        const engine::Vec3 f = floor->position();
        // One floor up: the next level above the one the player stands on.
        const float rise = f.y - feet.y;  // the player stands at its floor's height
        // Accepts a rise of 0.35 to 1.05. The next floor, at about 0.7, passes, while the player's
        // own at 0 and the one two up at 1.4 do not.
        if (rise < kFloorStep * 0.5f || rise > kFloorStep * 1.5f) continue;
        const float half = box->size.x / 2;
        // The point of the floor closest to the player, kept 0.1 inside either end. A floor
        // centred at 2 and 3 wide spans 0.5 to 3.5, so a player at 0 gets x = 0.6 and one at 2
        // gets x = 2, a distance of 0.
        const float x = std::fmax(f.x - half + 0.1f, std::fmin(feet.x, f.x + half - 0.1f));
        const float d = std::fabs(x - feet.x);
        if (d < best) {
            best = d;
            // The search works in world positions; only the winner is turned into the field
            // position the arrow is placed by.
            at = HitFeedback::FieldPosition({x, f.y + kArrowAbove, 0});
        }
    }
    return best < 1e9f;
}

/*
 * Marks a death in two parts that end separately: a held picture or outline, which a timer clears,
 * and a cause word, which stays until the player is no longer dead. The static entries look up the
 * singleton and pass on the killer, if there is one, and the word. Update ends both parts, so a
 * new death only has to overwrite them.
 */
#include "ui/DeathMark.h"

#include <algorithm>

#include "ape/KingGrumboController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "player/PlayerController.h"
#include "ui/HitEffects.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(DeathMark);

namespace {

constexpr float kLowestCause = -3.f;  // the word stays above the on-screen buttons
constexpr float kCrushShakeSeconds = 0.5f;
constexpr float kCrushShakeUnits = 4.f / 32;  // four art pixels

}  // namespace

void DeathMark::Fields(engine::FieldVisitor& v) {
    v.Field("ghost", ghost);
    v.Field("cause", cause);
    v.Field("holdSeconds", holdSeconds);
    v.Field("causeBelow", causeBelow);
    v.Field("causeAbove", causeAbove);
    v.Field("outline", outline);
    v.Field("kinds", kinds);
    v.Field("words", words);
}

void DeathMark::Awake() {
    ClaimInstance(this);
}

void DeathMark::Start() {
    if (ghost) ghost->color.a = 0;
    if (cause) cause->color.a = 0;
}

void DeathMark::KilledBy(const engine::GameObject& killer) {
    if (DeathMark* m = instance.get()) m->Mark(&killer, m->WordFor(killer.name));
}

void DeathMark::Crushed() {
    DeathMark* m = instance.get();
    const KingGrumboController* ape = KingGrumboController::instance.get();
    auto* look = ape ? ape->GetComponent<engine::SpriteRenderer>() : nullptr;
    // The outline goes on the ape itself, so Mark is then given no killer and adds only the word.
    if (m && look) m->OutlineApe(*look);
    if (m) m->Mark(nullptr, "APE");
    // Asked for outside the checks above, so the screen shakes even when there is no mark or no
    // ape to outline.
    HitEffects::ShakeScreen(kCrushShakeSeconds, kCrushShakeUnits);
}

void DeathMark::TimeUp() {
    if (DeathMark* m = instance.get()) m->Mark(nullptr, "TIME UP");
}

std::string DeathMark::WordFor(const std::string& name) const {
    // The two lists are paired by index. Stopping at the shorter one keeps a kind without a word
    // from reading past the end, and the first match wins.
    for (size_t i = 0; i < kinds.size() && i < words.size(); ++i)
        if (kinds[i] == name) return words[i];
    return "OUCH";
}

void DeathMark::Mark(const engine::GameObject* killer, const std::string& word) {
    if (killer) HoldPicture(*killer);
    PlaceCause(word);
}

void DeathMark::HoldPicture(const engine::GameObject& killer) {
    const auto* look = killer.GetComponentInChildren<engine::SpriteRenderer>();
    // Checked before the old hold is ended, so a killer without a picture leaves the present mark
    // alone.
    if (!ghost || !look || look->sprite.empty()) return;
    // Has to run before the ghost is set up, because it hides the ghost, and it also takes the
    // outline off an ape that is still marked.
    EndHold();
    ghost->sprite = look->sprite;
    ghost->flipX = look->flipX;
    ghost->flipY = look->flipY;
    ghost->outline = outline;
    ghost->color.a = 1;
    engine::GameObject& g = ghost->gameObject();
    g.SetPosition(look->gameObject().position());
    g.SetRotation(look->gameObject().rotation());
    // The world scale is copied into the local one, so the sizes match as long as the ghost's own
    // parents are unscaled.
    g.localScale = look->gameObject().lossyScale();
    held_ = holdSeconds;
}

void DeathMark::OutlineApe(engine::SpriteRenderer& ape) {
    EndHold();
    ape.outline = outline;
    // Remembered so that EndHold can take the outline off again.
    marked_ = &ape;
    held_ = holdSeconds;
}

void DeathMark::EndHold() {
    if (ghost) ghost->color.a = 0;
    if (marked_) marked_->outline.a = 0;
    marked_ = {};
}

void DeathMark::PlaceCause(const std::string& word) {
    const PlayerController* player = PlayerController::instance.get();
    if (!cause || !player) return;
    const engine::Vec2 at = HitFeedback::FieldPosition(player->gameObject().position());
    const float below = at.y - causeBelow;
    // With the default distances, a player at height 0 gets the word at -0.45. At -2.7 it would
    // land at -3.15, under the limit, so it goes above instead, at -1.9.
    cause->gameObject().SetPosition({at.x, below >= kLowestCause ? below : at.y + causeAbove, 0});
    cause->SetText(word);
    cause->color.a = 1;
    showing_ = true;
}

void DeathMark::Update() {
    if (held_ > 0) {
        held_ -= engine::Time::deltaTime();
        if (held_ <= 0) EndHold();
    }
    const PlayerController* player = PlayerController::instance.get();
    // A missing player counts as a finished death, so the word can't stay up after the player
    // object is gone.
    if (showing_ && (!player || !player->isDead)) {
        showing_ = false;
        if (cause) cause->color.a = 0;
    }
}

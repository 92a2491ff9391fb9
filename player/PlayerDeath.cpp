/*
 * Carries a death from its cause to the loss of a life and puts the character back for the next
 * one. A touch, the ape's fall and the countdown all meet in BeginDying, which replaces the
 * running routines with DestroyPlayer. Once isDead is set, further causes return at once, so one
 * death runs one sequence, until ResetPlayer clears it.
 */
#include "engine/anim/Movers.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/PlayerController.h"
#include "rules/BoardActions.h"
#include "rules/ScoreManager.h"
#include "services/BackGroundSound.h"

namespace {

constexpr float kDeathDropY = -3.23f;

}  // namespace

void PlayerController::OnTriggerEnter2D(engine::GameObject& other) {
    if (isDead || (other.tag != "Enermy" && other.tag != "BeePickFlower")) return;
    StopCountdown();
    BeginDying();
}

void PlayerController::PlayerBeDied() {
    if (isDead) return;
    StopCountdown();
    dieByGrumbo = true;
    BoardActions::StopSpawning();
    BeginDying();
}

void PlayerController::DiedByTimer() {
    if (isDead) return;
    StopCountdown();
    BeginDying();
}

void PlayerController::StopCountdown() {
    if (ScoreManager* s = ScoreManager::instance.get()) s->StopTimeDown();
}

void PlayerController::BeginDying() {
    isDead = true;
    // Must come before StartRoutine, or it would stop the death sequence too.
    StopAllRoutines();
    StartRoutine(DestroyPlayer(0.4f));
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->enabled = false;
}

engine::Routine PlayerController::DestroyPlayer(float time) {
    sounds::StopMusicGroup();
    sounds::Play("playerdie");
    co_await engine::Wait{0.05f};
    const auto& blink = Facing();
    // Nineteen steps of 0.05 s, odd ones showing frame 9 and even ones 10. Step 12 changes no
    // frame, so the 9 of step 11 stays for 0.1 s.
    for (int step = 1; step < 20; ++step) {
        if (step == 12)
            BoardActions::StopSpawning();
        else
            ShowFrame(blink, step % 2 == 1 ? kBlinkA : kBlinkB);
        co_await engine::Wait{0.05f};
    }
    ShowFrame(blink, kBlinkB);
    const engine::Vec2 p = gameObject().position().xy();
    co_await engine::Slide(&gameObject(), p, {p.x, kDeathDropY}, 1 / time);
    ShowFrame(sprite, kLyingDead);
    sounds::Play("grumbofalldown");
    co_await engine::Wait{1.6f};
    // Reached about 3 s after the start: 1 s of blinking, 0.4 s of dropping and 1.6 s of lying
    // dead.
    if (dieByGrumbo)
        StartRoutine(DelayDecreaseLife());
    else if (ScoreManager* s = ScoreManager::instance.get())
        s->DecreaseLife();
}

engine::Routine PlayerController::DelayDecreaseLife() {
    co_await engine::Wait{3.5f};
    if (ScoreManager* s = ScoreManager::instance.get()) s->DecreaseLife();
    dieByGrumbo = false;
}

// Needs the position that Start stored.
void PlayerController::ResetPlayer() {
    gameObject().SetPosition(intitalPos);
    animRight = false;
    ShowFrame(sprite, kStand);
    isDead = false;
    isWinner = false;
    inMoveProcess = false;
    inFallProcess = false;
    bigShot = false;
    inShotProcess = false;
    dieByGrumbo = false;
    EnableBoxCol();
}

void PlayerController::EnableBoxCol() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->enabled = true;
}

/*
 * Runs the player's shot and the timed spell of bigger bullets. A shot routine shows up to two
 * sprites, creates one bullet, pauses, then starts itself afresh or clears inShotProcess. Touching
 * the rocket sets bigShot, which picks the bullet, and RunBigShotTimer clears it once the time is
 * up.
 */
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "player/PlayerController.h"
#include "services/BackGroundSound.h"

namespace {

constexpr float kBigShotSeconds = 15;

// A shot from a standing or walk frame first shows the shooting pose before that walk frame
// (standing counts as the first walk frame), then the walk frame itself.
struct ShotPose {
    int pose, after;
};

std::optional<ShotPose> ShotPoseFrom(int frame) {
    switch (frame) {
        case PlayerController::kStand:
        case PlayerController::kWalkStart:
            return ShotPose{1, 2};
        case 4:
            return ShotPose{3, 4};
        case 6:
            return ShotPose{5, 6};
        case PlayerController::kWalkEnd:
            return ShotPose{7, 8};
        default:
            return std::nullopt;
    }
}

}  // namespace

engine::Routine PlayerController::Shot() {
    sounds::Play("playershot");
    inShotProcess = true;
    // A frame without a pose skips the 0.03 s wait too, so its bullet appears at once.
    if (const std::optional<ShotPose> shown = ShotPoseFrom(spriteCurr)) {
        const auto& frames = Facing();
        ShowFrame(frames, shown->pose);
        co_await engine::Wait{0.03f};
        ShowFrame(frames, shown->after);
    }
    const engine::ObjectRef& at = animRight ? SpawnerBulletOffset : SpawnerBullet;
    const engine::Vec2 p = PositionOf(at);
    engine::Instantiate(bigShot ? bigBullet : bullet, {p.x, p.y, 0});
    co_await engine::Wait{0.2f};
    if (ShotHeld() && !isDead && !isWinner)
        StartAfresh(&PlayerController::Shot);
    else
        inShotProcess = false;
}

void PlayerController::OnCollisionEnter2D(engine::GameObject& other) {
    if (other.tag != "Rocket") return;
    sounds::ChangeMusic("getrocket");
    // Set, not added: a rocket caught with 4 s left gives 15 s, not 19.
    timerBigShot = kBigShotSeconds;
    bigShot = true;
}

void PlayerController::RunBigShotTimer() {
    if (!bigShot) return;
    // The call that takes the timer to 0 or below leaves bigShot set; the next one ends the
    // period.
    if (timerBigShot > 0) {
        timerBigShot -= engine::Time::deltaTime();
        return;
    }
    sounds::ChangeMusic(BackGroundSound::LevelMusic());
    bigShot = false;
}

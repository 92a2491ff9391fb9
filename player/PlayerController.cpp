/*
 * Turns held input into fixed steps of the character and makes it fall where it has no floor. Each
 * frame Update looks for a missing floor first and then lets Movement start at most one step,
 * which runs as a routine over the following frames. The routines share inMoveProcess,
 * upDownProcess and inFallProcess as locks: a step sets its flags when it starts, keeps them set
 * while it chains into a next one, and clears them at the end. Most of the timing derives from
 * `speed`, and the walk frame advances from spriteCurr as a step lands.
 */
#include "player/PlayerController.h"

#include <string>

#include "engine/anim/Movers.h"
#include "engine/core/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics2D.h"
#include "rules/GameManagerController.h"
#include "services/BackGroundSound.h"

GRUMBO_COMPONENT(PlayerController);

using engine::Key;
using engine::Keyboard::GetKey;
using engine::Keyboard::GetKeyDown;

namespace {

constexpr float kSideStep = 0.2f;
// Rise less settle, 0.905 - 0.205, must equal kFloor (0.7), or a hop that finds no floor would not
// drop back to the height it started from.
constexpr float kHopRise = 0.905f;
constexpr float kHopSettle = 0.205f;
constexpr float kHopSettleRate = 33.333336f;  // the settle takes 0.03 s whatever the hop's time
constexpr float kFloor = 0.7f;
constexpr float kLongStepFactor = 6;  // a hop's rise, a step down and a fall, in sideways steps
constexpr float kIdleSeconds = 2.0f;
constexpr int kLeftFrames = 12;  // `sprite` holds the lying-dead frame too
constexpr int kRightFrames = 11;

}  // namespace

engine::Vec2 PlayerController::PositionOf(const engine::ObjectRef& point) {
    return point ? point->position().xy() : engine::Vec2{};
}

void PlayerController::Fields(engine::FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("sprite2", sprite2);
    v.Field("animRight", animRight);
    v.Field("speed", speed);
    v.Field("startPoint", startPoint);
    v.Field("stopPoint", stopPoint);
    v.Field("rightPoint", rightPoint);
    v.Field("leftPoint", leftPoint);
    v.Field("SpawnerBullet", SpawnerBullet);
    v.Field("SpawnerBulletOffset", SpawnerBulletOffset);
    v.Field("bullet", bullet);
    v.Field("bigBullet", bigBullet);
    v.Field("ground1", ground1);
    v.Field("ground2", ground2);
    v.Field("ground3", ground3);
    v.Field("ground4", ground4);
    v.Field("limit", limit);
    v.Field("specialGnd", specialGnd);
}

// The actions only store button state, which is polled every frame, so a button counts as held
// until its release action arrives.
void PlayerController::Actions(engine::ActionVisitor& v) {
    v.Action("MoveOnRight", [this] { MoveOnRight(); });
    v.Action("MoveOnLeft", [this] { MoveOnLeft(); });
    v.Action("MoveOnUp", [this] { MoveOnUp(); });
    v.Action("MoveOnDown", [this] { MoveOnDown(); });
    v.Action("UnClickButton", [this] { UnClickButton(); });
    v.Action("SmallShotButton", [this] { SmallShotButton(); });
    v.Action("UnShotSmallButton", [this] { UnShotSmallButton(); });
    v.Action("BigShotButton", [this] { BigShotButton(); });
    v.Action("UnShotBigButton", [this] { UnShotBigButton(); });
}

void PlayerController::Awake() {
    const std::string where = "PlayerController on '" + gameObject().name + "': ";
    // ShowFrame indexes without a bounds check, so the sizes are enforced here: the highest frame
    // is 11 in `sprite` and 10 in `sprite2`.
    if (sprite.size() < kLeftFrames || sprite2.size() < kRightFrames)
        throw engine::DataError(where + "'sprite' needs " + std::to_string(kLeftFrames) +
                                " frames and 'sprite2' " + std::to_string(kRightFrames));
    // Written as a negation so that a NaN is rejected too. The step routines divide by this time,
    // so zero would give an infinite slide rate.
    if (!(speed > 0))
        throw engine::DataError(where + "'speed' must be a number of seconds above 0");
    playerSprite = GetComponent<engine::SpriteRenderer>();
    ClaimInstance(this);
}

void PlayerController::Start() {
    intitalPos = gameObject().position();
    ShowFrame(sprite, kStand);
}

void PlayerController::Update() {
    if (!isDead && !isWinner) {
        // Comes before Movement so that a fall blocks input steps in the same frame. The step
        // flags keep a hop in mid-air from being taken for a fall. One fall covers 0.7; a drop of
        // 1.4 takes two, the second started by a later frame.
        if (!AnyFloorUnder() && !inFallProcess && !upDownProcess && !inMoveProcess) {
            inFallProcess = true;
            StartRoutine(FallDown(speed * kLongStepFactor));
        }
        // A paused game takes no play input: nothing starts that would wait frozen.
        if (engine::Time::timeScale() > 0) {
            Movement();
            // A key asks for a shot on the frame it goes down, the on-screen button on every frame
            // it is held, so holding that button fires again once inShotProcess is clear.
            if ((GetKeyDown(Key::Z) || GetKeyDown(Key::Space) || GetKeyDown(Key::PadA) ||
                 smallShotButton == 1) &&
                !inShotProcess)
                StartRoutine(Shot());
        }
        CountIdle();
    }
    // Outside the check above, so it is called after a death or a win as well.
    RunBigShotTimer();
}

void PlayerController::OnFrameEnd() {
    const engine::Vec3 pos = gameObject().position();
    report_.Write(pos.x, pos.y, spriteCurr);
}

// The first direction that can start wins: with Right and Up both held the character walks until a
// side limit blocks it, and only then hops.
void PlayerController::Movement() {
    // Each check reads the flags anew: a step started by one stops the later ones.
    if (RightHeld() && !inMoveProcess && !inFallProcess && !RightHit()) {
        animRight = true;
        StartRoutine(MoveOneStepRight(speed));
    }
    if (LeftHeld() && !inMoveProcess && !inFallProcess && !LeftHit()) {
        animRight = false;
        StartRoutine(MoveOneStepLeft(speed));
    }
    if (UpHeld() && !inMoveProcess && !inFallProcess)
        StartRoutine(MoveOneStepUp(speed * kLongStepFactor));
    if (DownHeld() && !inMoveProcess && !inFallProcess && !FloorUnder(ground1))
        StartRoutine(MoveOneStepDown(speed * kLongStepFactor));
}

bool PlayerController::FloorUnder(engine::LayerMask mask) const {
    return static_cast<bool>(
        engine::Physics2D::Linecast(PositionOf(startPoint), PositionOf(stopPoint), mask));
}

bool PlayerController::AnyFloorUnder() const {
    return FloorUnder(ground1) || FloorUnder(ground2) || FloorUnder(ground3) || FloorUnder(ground4);
}

// Stricter than AnyFloorUnder, as all three layers must be hit at once. When this fails, a held
// direction can still go on, but through Movement on a later frame, after Update has had its
// chance to start a fall.
bool PlayerController::ChainFloorsUnder() const {
    return FloorUnder(ground1) && FloorUnder(ground2) && FloorUnder(ground3);
}

bool PlayerController::RightHeld() const {
    return GetKey(Key::Right) || GetKey(Key::PadRight) || moveButton == 1;
}

bool PlayerController::LeftHeld() const {
    return GetKey(Key::Left) || GetKey(Key::PadLeft) || moveButton == -1;
}

bool PlayerController::UpHeld() const {
    return GetKey(Key::Up) || GetKey(Key::PadUp) || moveButton == 2;
}

bool PlayerController::DownHeld() const {
    return GetKey(Key::Down) || GetKey(Key::PadDown) || moveButton == -2;
}

bool PlayerController::ShotHeld() const {
    return GetKey(Key::Z) || GetKey(Key::Space) || GetKey(Key::PadA) || smallShotButton == 1;
}

bool PlayerController::RightHit() const {
    return static_cast<bool>(
        engine::Physics2D::Linecast(gameObject().position().xy(), PositionOf(rightPoint), limit));
}

bool PlayerController::LeftHit() const {
    return static_cast<bool>(
        engine::Physics2D::Linecast(gameObject().position().xy(), PositionOf(leftPoint), limit));
}

// Decides whether a hop has landed. With scene number 2, ground4 does not count here although
// Update's fall check accepts it; with no game manager or another number, every hop drops back.
bool PlayerController::CheckUnder() const {
    const GameManagerController* gm = GameManagerController::instance.get();
    switch (gm ? gm->scenesNumber : 0) {
        case 1:
        case 3:
            return AnyFloorUnder();
        case 2:
            return FloorUnder(ground1) || FloorUnder(ground2) || FloorUnder(ground3);
        default:
            return false;
    }
}

void PlayerController::CountIdle() {
    const bool input = LeftHeld() || RightHeld() || UpHeld() || DownHeld() || ShotHeld() ||
                       moveButton != 0 || smallShotButton != 0 || bigShotButton != 0;
    if (input) {
        timerForIdle = 0;
        return;
    }
    timerForIdle += engine::Time::deltaTime();
    // A character that stops on walk frame 6 keeps it for two seconds and then stands.
    if (timerForIdle >= kIdleSeconds) ShowFrame(Facing(), kStand);
}

// `n` must be a valid index. spriteCurr changes even without a renderer, so the walk count does
// not depend on one.
void PlayerController::ShowFrame(const std::vector<engine::Sprite>& frames, int n) {
    spriteCurr = n;
    if (playerSprite) playerSprite->sprite = frames[static_cast<size_t>(n)];
}

int PlayerController::WalkFrame(const std::vector<engine::Sprite>& frames, int n) {
    // After a landing on a shooting pose the count can pass the last frame of the array;
    // such a step starts the walk cycle over instead.
    return n < static_cast<int>(frames.size()) ? n : kWalkStart;
}

// When the next step follows directly, inMoveProcess stays set, so no other step or fall can slip
// in between.
engine::Routine PlayerController::MoveOneStepRight(float time) {
    inMoveProcess = true;
    const engine::Vec2 p = gameObject().position().xy();
    co_await engine::Slide(&gameObject(), p, p + engine::Vec2{kSideStep, 0}, 1 / time);
    const auto& frames = Facing();
    // Facing right, the cycle runs backwards: from standing (0) it shows 8, 6, 4, 2 and then 8
    // again.
    ShowFrame(frames, WalkFrame(frames, spriteCurr > kWalkStart ? spriteCurr - 2 : kWalkEnd));
    if (RightHeld() && ChainFloorsUnder() && !RightHit())
        StartAfresh(&PlayerController::MoveOneStepRight, time);
    else
        inMoveProcess = false;
}

engine::Routine PlayerController::MoveOneStepLeft(float time) {
    inMoveProcess = true;
    const engine::Vec2 p = gameObject().position().xy();
    co_await engine::Slide(&gameObject(), p, p - engine::Vec2{kSideStep, 0}, 1 / time);
    // Facing left, it runs forwards: 0, 2, 4, 6, 8, then 2. Pose 7 wraps as well, since 7 + 2
    // would give 9, a death-blink frame.
    const bool wrap = spriteCurr == 7 || spriteCurr == kWalkEnd;
    ShowFrame(sprite, WalkFrame(sprite, wrap ? kWalkStart : spriteCurr + 2));
    if (LeftHeld() && ChainFloorsUnder() && !LeftHit())
        StartAfresh(&PlayerController::MoveOneStepLeft, time);
    else
        inMoveProcess = false;
}

// Leaves both flags set for PlayerFallDown to clear. With a `speed` of 0.05 the rise takes 0.3 s,
// the pause 0.1 s and the settle 0.03 s; a drop back adds 0.1 s.
engine::Routine PlayerController::MoveOneStepUp(float time) {
    sounds::Play("playerjump");
    upDownProcess = true;
    inMoveProcess = true;
    const engine::Vec2 p = gameObject().position().xy();
    co_await engine::Slide(&gameObject(), p, p + engine::Vec2{0, kHopRise}, 1 / time);
    co_await engine::Wait{0.1f};
    StartRoutine(PlayerFallDown(0.1f));
}

// `time` applies only to the drop back. The floor is probed after the settle, when the character
// is exactly one floor above its start.
engine::Routine PlayerController::PlayerFallDown(float time) {
    engine::Vec2 p = gameObject().position().xy();
    co_await engine::Slide(&gameObject(), p, p - engine::Vec2{0, kHopSettle}, kHopSettleRate);
    if (!CheckUnder()) {
        // No floor one up: drop back to the floor the hop started from.
        p = gameObject().position().xy();
        // Slides from the position read after the settle; the earlier `p` lies 0.205 higher.
        co_await engine::Slide(&gameObject(), p, p - engine::Vec2{0, kFloor}, 1 / time);
    }
    const auto& frames = Facing();
    ShowFrame(frames, WalkFrame(frames, spriteCurr == kWalkEnd ? kWalkStart : spriteCurr + 2));
    upDownProcess = false;
    inMoveProcess = false;
}

engine::Routine PlayerController::MoveOneStepDown(float time) {
    upDownProcess = true;
    inMoveProcess = true;
    // Probed before the slide, while the feet are still on the starting floor: 1.4 from a special
    // floor, otherwise 0.7.
    const float drop = FloorUnder(specialGnd) ? 2 * kFloor : kFloor;
    const engine::Vec2 p = gameObject().position().xy();
    co_await engine::Slide(&gameObject(), p, p - engine::Vec2{0, drop}, 1 / time);
    // Both flags stay set through the pause, so neither a fall nor a sideways step can start
    // before the next step down.
    if (DownHeld() && !FloorUnder(ground1)) {
        co_await engine::Wait{0.15f};
        StartAfresh(&PlayerController::MoveOneStepDown, time);
    } else {
        inMoveProcess = false;
        upDownProcess = false;
    }
}

// Does not look for a floor itself; once the flag is clear, Update decides whether to fall
// further.
engine::Routine PlayerController::FallDown(float time) {
    inFallProcess = true;
    const engine::Vec2 p = gameObject().position().xy();
    co_await engine::Slide(&gameObject(), p, p - engine::Vec2{0, kFloor}, 1 / time);
    inFallProcess = false;
}

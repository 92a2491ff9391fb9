/*
 * Runs the ape from its entrance to its fall with flags, poses and short routines. Update counts
 * timeToDown down and then starts a throw, a step down or the fall, while a spray hit starts a
 * step up. The in-process flags and canBeShot hold off new moves while a routine waits. Moving
 * steps alternate with steps that change only the pose, so spriteCurr decides what the next step
 * does. numStep tallies the steps, and StepUp sets runAway once the tally is high enough.
 */
#include "ape/KingGrumboController.h"

#include <string>

#include "ape/SpawnerCoconutLeft.h"
#include "ape/SpawnerCoconutRight.h"
#include "engine/core/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "player/PlayerController.h"
#include "rules/BoardActions.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "services/BackGroundSound.h"

GRUMBO_COMPONENT(KingGrumboController);

using engine::NextFrame;
using engine::Routine;
using engine::Wait;

namespace {

constexpr float kStepTime = 2;      // between two steps down
constexpr float kStartX = -1.558f;  // where the entrance knocks on the left
constexpr float kStartY = 2.635f;
constexpr float kThrowLeftX = 0.058f;   // x while throwing through the left spawner
constexpr float kKnockRightX = 1.396f;  // where it knocks on the right
constexpr float kThrowHeight = 1.49f;   // a throw needs the ape above this
// Below these heights a step down shows the low poses. Scene type 2 compares in single
// precision; the others widen the height to double and compare with the double 0.36.
constexpr double kLowThreshold = 0.36;
// The entrance ends at about 1.495, which is 2.635 less three moves of 0.38. The next move down
// reaches 1.115, just under this limit, so a type 2 ape turns low at once; the other types need
// two moves more, to about 0.355.
constexpr float kLowThresholdType2 = 1.116f;
constexpr int kEntranceSteps = 6;  // steps down that end the entrance
constexpr float kFallGravity = 1.3f;
constexpr int kFallFlashes = 17;
constexpr size_t kPoses = 12;

// A scene without a player counts as a living player, so the ape goes on.
bool PlayerDead() {
    PlayerController* p = PlayerController::instance.get();
    return p && p->isDead;
}

}  // namespace

int KingGrumboController::SceneType() {
    GameManagerController* gm = GameManagerController::instance.get();
    return gm ? gm->scenesNumber : 0;
}

bool KingGrumboController::ClimbsAway(int type) {
    return type == 1 || type == 3;
}

void KingGrumboController::Awake() {
    // ShowPose indexes the list without a bounds check, so a short list is refused here, before
    // the ape becomes the scene's instance.
    if (sprite.size() < kPoses)
        throw engine::DataError("KingGrumboController on '" + gameObject().name +
                                "': 'sprite' needs " + std::to_string(kPoses) + " poses");
    ClaimInstance(this);
}

void KingGrumboController::Start() {
    sounds::StopMusicGroup();
    grumboSprite = GetComponent<engine::SpriteRenderer>();
    myBody = GetComponent<engine::Rigidbody2D>();
    StartRoutine(FirstAnim());
}

void KingGrumboController::Fields(engine::FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("spriteCurr", spriteCurr);
    v.Field("inStepDownProcess", inStepDownProcess);
    v.Field("inStepUpProcess", inStepUpProcess);
    v.Field("inThroughProcess", inThroughProcess);
    v.Field("timeToDown", timeToDown);
    v.Field("firstAnim", firstAnim);
    v.Field("finalAnim", finalAnim);
    v.Field("grumboFallDone", grumboFallDone);
    v.Field("runAway", runAway);
    v.Field("inRunAwayProcess", inRunAwayProcess);
    v.Field("oneShot", oneShot);
    v.Field("oneShot2", oneShot2);
    v.Field("oneShot3", oneShot3);
    v.Field("oneShot4", oneShot4);
    v.Field("inFallProcess", inFallProcess);
    v.Field("canBeShot", canBeShot);
    v.Field("numStep", numStep);
}

void KingGrumboController::Update() {
    // The music comes before the check for a dead player, so it follows the pose even then, while
    // the timer and the win stand still.
    UpdateMusic();
    if (PlayerDead()) return;
    UpdateStepTimer();
    if (finalAnim && !grumboFallDone && !inFallProcess && !runAway) {
        StartRoutine(FinalAnim());
        if (myBody) {
            myBody->SetBodyType(engine::BodyType::Dynamic);
            myBody->gravityScale = kFallGravity;
        }
    }
    UpdateWin();
}

void KingGrumboController::UpdateStepTimer() {
    if (firstAnim || finalAnim || runAway) return;
    timeToDown -= engine::Time::deltaTime();
    if (timeToDown > 0 || inStepDownProcess || inStepUpProcess || inThroughProcess) return;
    // The step that showed the lowest pose also set the timer to 2 s, so the player has that long
    // to hit the ape before it falls.
    if (spriteCurr == kLowest) {
        ShowPose(kFall);
        finalAnim = true;
        return;
    }
    const int r = engine::Random::Range(0, 9);
    // A higher throughCoconutFrequenc makes throws rarer, and from 9 on there are none. The height
    // allows a throw at 1.495, where the entrance ends, but not one move lower at 1.115.
    if (ScoreManager::throughCoconutFrequenc < r && CurrPosY() > kThrowHeight)
        StartRoutine(GrumboThroughCoconut());
    else
        StartRoutine(StepDown());
}

void KingGrumboController::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag != "Bullet" && other.tag != "BigBullet") return;
    // Hits during a step up, a throw or the entrance are dropped, not saved for later.
    if (!inStepUpProcess && canBeShot && !inStepDownProcess) StartRoutine(StepUp());
}

void KingGrumboController::OnFrameEnd() {
    report_.Write(CurrPosY(), spriteCurr);
}

float KingGrumboController::CurrPosY() const {
    return gameObject().position().y;
}

void KingGrumboController::ResetKingGrumboObj() {
    runAway = false;
    inRunAwayProcess = false;
    grumboFallDone = false;
    finalAnim = false;
    inFallProcess = false;
    canBeShot = false;
    inStepDownProcess = false;
    inStepUpProcess = false;
    firstAnim = true;
    numStep = 0;
    // Undoes the dynamic body of the fall, so that the ape again moves only by having its position
    // set.
    if (myBody) myBody->SetBodyType(engine::BodyType::Kinematic);
    StartRoutine(FirstAnim());
}

void KingGrumboController::ShowPose(int pose) {
    spriteCurr = pose;
    if (grumboSprite) grumboSprite->sprite = sprite[static_cast<size_t>(pose)];
}

void KingGrumboController::SetX(float x) {
    gameObject().SetPosition({x, CurrPosY(), 0});
}

void KingGrumboController::MoveUp(float dy) {
    const engine::Vec3 p = gameObject().position();
    gameObject().SetPosition({p.x, p.y + dy, p.z});
}

bool KingGrumboController::AboveLowThreshold() const {
    if (SceneType() == 2) return CurrPosY() > kLowThresholdType2;
    return static_cast<double>(CurrPosY()) > kLowThreshold;
}

Routine KingGrumboController::FirstAnim() {
    gameObject().SetPosition({kStartX, kStartY, 0});
    ShowPose(kLeft);
    co_await Wait{0.25f};
    sounds::Play("knock");
    for (int pose : {kLeft2, kLeft, kLeft2, kLeft, kLeft2}) {
        ShowPose(pose);
        co_await Wait{0.25f};
    }
    SetX(0);
    ShowPose(kCentred);
    co_await Wait{0.3f};
    SetX(kKnockRightX);
    ShowPose(kRight);
    co_await Wait{0.25f};
    sounds::Play("knock");
    for (int pose : {kRight2, kRight, kRight2}) {
        ShowPose(pose);
        co_await Wait{0.25f};
    }
    SetX(0);
    ShowPose(kCentred);
    co_await Wait{0.5f};
    // The steps alternate between moving and changing the pose: six of them give three moves, end
    // in the stepping pose and leave numStep at -6.
    for (int i = 0; i < kEntranceSteps; ++i) {
        StartRoutine(StepDown());
        co_await Wait{0.15f};
    }
    // The timer stood still during the entrance and the last step set it to 2 s, so the next step
    // or throw is a full 2 s away.
    firstAnim = false;
    canBeShot = true;
    sounds::Play(BackGroundSound::LevelMusic());
    if (ScoreManager* score = ScoreManager::instance.get()) score->StartTimeDown();
}

Routine KingGrumboController::StepDown() {
    inStepDownProcess = true;
    --numStep;
    const int type = SceneType();
    // With any other scene type, such as 0 without a scene manager, the step only counts and
    // restarts the timer.
    if (type >= 1 && type <= 3) {
        if (spriteCurr == kCentred || spriteCurr == kStepping || spriteCurr == kLowest) {
            MoveUp(-kStepHeight);
            ShowPose(AboveLowThreshold() ? kFlinch : kLow);
        } else if (spriteCurr == kHigh || spriteCurr == kLow || spriteCurr == kFlinch) {
            ShowPose(AboveLowThreshold() ? kStepping : kLowest);
        }
    }
    inStepDownProcess = false;
    timeToDown = kStepTime;
    co_await NextFrame{};
}

Routine KingGrumboController::StepUp() {
    ++numStep;
    const int type = SceneType();
    // As the entrance leaves numStep at -6, types 1 and 3 need ten more steps up than down after
    // it, and type 2 needs nine.
    if ((ClimbsAway(type) && numStep >= 4) || (type == 2 && numStep >= 3)) {
        // The rest of this step still runs up to its first wait; nothing after it does.
        StopAllRoutines();
        runAway = true;
    }
    // After the winning hit this stays true, because the stopped routine never reaches the line
    // that clears it, so further hits are ignored.
    inStepUpProcess = true;
    switch (spriteCurr) {
        case kHigh:
        case kLow:
        case kFlinch:
            MoveUp(kStepHeight);
            ShowPose(kStepping);
            co_await Wait{0.1f};
            ShowPose(kCentred);
            break;
        case kCentred:
        case kStepping:
            ShowPose(kFlinch);
            co_await Wait{0.1f};
            ShowPose(kHigh);
            break;
        case kLowest:
            ShowPose(kFlinch);
            co_await Wait{0.1f};
            ShowPose(kLow);
            break;
        default:
            break;
    }
    co_await Wait{0.3f};
    // The count restarts only after the 0.4 s of the step, so an accepted hit always puts off the
    // next step down or throw by a full 2 s.
    timeToDown = kStepTime;
    inStepUpProcess = false;
}

Routine KingGrumboController::GrumboThroughCoconut() {
    sounds::Play("dropflower");
    inThroughProcess = true;
    // The throw puts back the pose and position saved below. A step up accepted in between would
    // be lost, so hits are shut out until both are restored.
    canBeShot = false;
    const int side = engine::Random::Range(0, 1);
    const int pose = spriteCurr;
    const engine::Vec3 from = gameObject().position();
    if (side == 1) {
        SetX(kThrowLeftX);
        ShowPose(kLeft2);
        if (SpawnerCoconutLeft* s = SpawnerCoconutLeft::instance.get()) s->Spawn();
        co_await Wait{0.5f};
        ShowPose(kLeft);
        co_await Wait{0.5f};
    } else {
        SetX(-kThrowLeftX);
        ShowPose(kRight);
        if (SpawnerCoconutRight* s = SpawnerCoconutRight::instance.get()) s->Spawn();
        co_await Wait{0.5f};
        ShowPose(kRight2);
        co_await Wait{0.5f};
    }
    ShowPose(pose);
    gameObject().SetPosition({from.x, from.y, 0});
    canBeShot = true;
    // StepDown reads the pose and height, so it must follow their restoring. It also restarts the
    // timer, which ran below zero during the throw.
    StartRoutine(StepDown());
    co_await Wait{0.5f};
    inThroughProcess = false;
}

Routine KingGrumboController::FinalAnim() {
    // The falling pose is not a low one. With oneShot3 still set, UpdateMusic would take it for a
    // recovery and bring back the level music.
    oneShot3 = false;
    oneShot4 = false;
    if (PlayerController* p = PlayerController::instance.get()) p->PlayerBeDied();
    BoardActions::StopSpawning();
    // Keeps Update from starting the fall again; it stays set until ResetKingGrumboObj.
    inFallProcess = true;
    co_await Wait{2};
    for (int show = 1; show <= kFallFlashes; ++show) {
        ShowPose(show % 2 == 1 ? kFall2 : kFall);
        co_await Wait{0.2f};
    }
    ShowPose(kFall);
    grumboFallDone = true;
}

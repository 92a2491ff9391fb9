#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/TraceOnChange.h"
#include "engine/gfx/SpriteRenderer.h"

/// The player character. It stands on one of the floors low in the field and moves only in
/// fixed steps, each a timed routine that slides it in a straight line: 0.2 sideways, a hop
/// of one floor up, one (or, over a special floor, two) floors down, and a fall of 0.7
/// wherever there is no floor under its feet. It sprays upward, catches the power-up and
/// dies on contact with an enemy. Input comes from the keyboard and the on-screen buttons.
/// Movement is in PlayerController.cpp, the shots in PlayerShots.cpp and the death and the
/// reset for a new life in PlayerDeath.cpp.
class PlayerController : public engine::Component, public engine::SceneSingleton<PlayerController> {
public:
    // Frames, the same numbers in both arrays: 0 standing, 2 4 6 8 the walk cycle, 1 3 5 7
    // the shooting pose before each walk frame, 9 10 the death blink, 11 (in `sprite` only)
    // lying dead.
    static constexpr int kStand = 0, kWalkStart = 2, kWalkEnd = 8;
    static constexpr int kBlinkA = 9, kBlinkB = 10, kLyingDead = 11;
    std::vector<engine::Sprite> sprite;              // facing left
    std::vector<engine::Sprite> sprite2;             // facing right
    bool animRight = false;                          // set by the last sideways step started
    engine::SpriteRenderer* playerSprite = nullptr;  // on this object, fetched on creation

    bool inMoveProcess = false;  // a sideways, up or down step is running
    bool inFallProcess = false;  // a fall is running
    bool upDownProcess = false;  // an up or down step is running
    bool isDead = false;         // the death sequence has begun; never cleared but by reset
    bool isWinner = false;       // the level is won; set by the ape
    bool bigShot = false;        // the big-shot period is running

    float moveButton = 0;       // on-screen direction held: 1 right, -1 left, 2 up, -2 down
    float smallShotButton = 0;  // on-screen shot button held: 1 or 0
    float bigShotButton = 0;    // on-screen big-shot button held: 1 or 0 (fires nothing)
    float timerBigShot = 0;     // seconds left in the big-shot period

    float speed = 0;         // seconds one sideways step takes; hops and falls take 6 times it
    float timerForIdle = 0;  // seconds without any input

    engine::ObjectRef startPoint, stopPoint;  // ends of the floor probe, below the feet
    engine::ObjectRef rightPoint, leftPoint;  // ends of the side probes from the position
    engine::ObjectRef SpawnerBullet;          // where sprays appear when facing left
    engine::ObjectRef SpawnerBulletOffset;    // ... and when facing right
    engine::TemplateRef bullet, bigBullet;    // the small and the big spray

    int spriteCurr = 0;  // number of the frame shown now

    engine::LayerMask ground1, ground2, ground3, ground4;  // floors; ground1 is the bottom one
    engine::LayerMask limit;                               // side limits
    engine::LayerMask specialGnd;  // floors from which a step down drops two floors

    engine::Vec3 intitalPos;  // position at start, restored on reset
    bool inShotProcess = false;
    bool dieByGrumbo = false;  // the ape caused the death: the life goes 3.5 s later

    // On-screen direction buttons: pressed, and any of them released.
    void MoveOnRight() { moveButton = 1; }
    void MoveOnLeft() { moveButton = -1; }
    void MoveOnUp() { moveButton = 2; }
    void MoveOnDown() { moveButton = -2; }
    void UnClickButton() { moveButton = 0; }
    // On-screen shot and big-shot buttons: pressed and released.
    void SmallShotButton() { smallShotButton = 1; }
    void UnShotSmallButton() { smallShotButton = 0; }
    void BigShotButton() { bigShotButton = 1; }
    void UnShotBigButton() { bigShotButton = 0; }

    /// Back to the start position for a new life (called by the level flow).
    void ResetPlayer();
    void EnableBoxCol();
    /// The per-frame start of steps from input.
    void Movement();
    /// A side limit is within reach.
    bool RightHit() const;
    bool LeftHit() const;
    /// A floor is under the feet (which floors count depends on the scene type).
    bool CheckUnder() const;

    /// The ape has fallen on the character.
    void PlayerBeDied();
    /// The countdown has reached zero.
    void DiedByTimer();

    // Timed routines; `time` is the duration of the slide in seconds.
    engine::Routine MoveOneStepRight(float time);
    engine::Routine MoveOneStepLeft(float time);
    engine::Routine MoveOneStepUp(float time);
    engine::Routine MoveOneStepDown(float time);
    engine::Routine FallDown(float time);
    engine::Routine PlayerFallDown(float time);
    engine::Routine Shot();
    engine::Routine DestroyPlayer(float time);
    engine::Routine DelayDecreaseLife();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnFrameEnd() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void OnCollisionEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

private:
    /// The world position of `point`; the origin when it is unset.
    static engine::Vec2 PositionOf(const engine::ObjectRef& point);
    bool FloorUnder(engine::LayerMask mask) const;
    bool AnyFloorUnder() const;
    /// The floor probe hits each of ground1, ground2 and ground3: a held sideways step goes on.
    bool ChainFloorsUnder() const;
    // A direction or the shot is held, on the keyboard or on the on-screen buttons.
    bool RightHeld() const;
    bool LeftHeld() const;
    bool UpHeld() const;
    bool DownHeld() const;
    bool ShotHeld() const;
    void CountIdle();
    void RunBigShotTimer();
    /// The steps every death shares, once the cause is recorded.
    void BeginDying();
    void StopCountdown();
    /// Shows frame `n` of `frames` and remembers it in `spriteCurr`.
    void ShowFrame(const std::vector<engine::Sprite>& frames, int n);
    /// `n`, or the start of the walk cycle when `n` lies past the end of `frames`.
    static int WalkFrame(const std::vector<engine::Sprite>& frames, int n);
    const std::vector<engine::Sprite>& Facing() const { return animRight ? sprite2 : sprite; }

    engine::TraceOnChange<float, float, int> report_{"player", {"x", "y", "frame"}};
};

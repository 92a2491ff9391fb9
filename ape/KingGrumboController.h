#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/TraceOnChange.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"

/// The big ape at the top of a level scene. After its entrance it creeps down a step
/// every 2 s, each accepted spray hit pushes it back up a step; pushed high enough the
/// level is won, left to reach its lowest pose it falls on the player. One sprite whose
/// image is swapped among twelve poses; it moves by setting its position, except in the
/// fall, where its body turns dynamic. Its behaviour is in KingGrumboController.cpp, the
/// win in KingGrumboWin.cpp and the music in KingGrumboMusic.cpp.
class KingGrumboController : public engine::Component,
                             public engine::SceneSingleton<KingGrumboController> {
public:
    /// Pose images, indices 0 to 11: 0 centred, 1 stepping, 2 high, 3 low, 4 lowest,
    /// 5 flinch, 6 and 7 falling, 8 and 9 left side, 10 and 11 right side.
    std::vector<engine::Sprite> sprite;
    enum Pose : int {
        kCentred = 0,
        kStepping = 1,
        kHigh = 2,
        kLow = 3,
        kLowest = 4,
        kFlinch = 5,
        kFall = 6,
        kFall2 = 7,
        kLeft = 8,
        kLeft2 = 9,
        kRight = 10,
        kRight2 = 11,
    };
    int spriteCurr = 5;
    engine::Ref<engine::SpriteRenderer> grumboSprite;
    engine::Ref<engine::Rigidbody2D> myBody;
    bool inStepDownProcess = false;
    bool inStepUpProcess = false;
    bool inThroughProcess = false;
    float timeToDown = 2;  // seconds until the next step down or throw
    bool firstAnim = true;
    bool finalAnim = false;
    bool grumboFallDone = false;
    bool runAway = false;
    bool inRunAwayProcess = false;
    bool oneShot = false;   // win actions of scene type 2 done
    bool oneShot2 = false;  // win actions of scene types 1 and 3 done
    bool oneShot3 = false;  // warning music is on
    bool oneShot4 = false;  // level music has been restored
    bool inFallProcess = false;
    bool canBeShot = false;
    int32_t numStep = 0;  // steps up minus steps down since the last reset

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnFrameEnd() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;

    float CurrPosY() const;
    /// Back to the start for a new life: replays the entrance. Running routines go on.
    void ResetKingGrumboObj();
    void ChangeWarningMusic();
    void ChangeNormalMusic();

    engine::Routine FirstAnim();
    engine::Routine StepDown();
    engine::Routine StepUp();
    engine::Routine GrumboThroughCoconut();
    engine::Routine FinalAnim();
    engine::Routine RunAway();

private:
    static constexpr float kStepHeight = 0.38f;  // every moving step

    /// The scene type of the current level scene; 0 without a scene manager.
    static int SceneType();
    /// Scene types 1 and 3: the beaten ape climbs away. Type 2: it stays.
    static bool ClimbsAway(int type);

    void UpdateMusic();
    void UpdateStepTimer();
    void UpdateWin();
    void WinSound();
    void ShowPose(int pose);
    void SetX(float x);
    void MoveUp(float dy);
    /// The ape counts as low below this height; it depends on the scene type.
    bool AboveLowThreshold() const;

    engine::TraceOnChange<float, int> report_{"ape", {"y", "pose"}};
};

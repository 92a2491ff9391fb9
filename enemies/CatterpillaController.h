#pragma once
#include <functional>
#include <vector>

#include "enemies/PathController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Trace.h"

/// One caterpillar. In scene types 1 and 3 it crawls through a tree along one of six
/// paths, recoils from a small spray there, and at the end of its path drops into ground
/// mode; in scene type 2 it starts on the ground. On the ground it creeps sideways,
/// turning at walls, and hangs harmless for 2 s after a small spray. A big spray kills it
/// anywhere; the spawn switch removes it. Deadly to the player while tagged "Enermy".
class CatterpillaController : public engine::Component {
public:
    float speed = 0;                      // ground creeping speed, units per second
    float speedPath = 0;                  // speed along the tree path, units per second
    bool enableCreepUnderGround = false;  // ground mode
    bool inTree = false;                  // tree mode: following the path
    int dir = 0;                          // set by the spawner: 1 creeps left, -1 right
    int typePath = 0;                     // set by the spawner, 1 to 6: the path and the row
    engine::Animator* anim = nullptr;     // its own, fetched on creation
    std::vector<engine::Ref<PathController>> PathToFollow;  // the six paths
    int currentPathID = 0;  // waypoint index: the point now being approached
    float reachDistance = 0.2f;
    int pathID = 0;          // index into PathToFollow, from typePath
    bool idleState = false;  // hanging harmless after a small hit on the ground
    bool goBack = false;     // crawling back along the path after a small hit
    bool canBeShot = false;  // a small hit in the tree is taken
    float timeOutIdle = 0;   // harmless seconds left
    bool oneShot = false;    // the first step back has been taken
    bool oneShot2 = false;   // pathID has been derived

    /// The harmless time after a small hit on the ground, in seconds.
    static constexpr float kIdleTime = 2;

    /// The path index of `type` (1 to 6), or -1 for any other value.
    static int PathOf(int type);
    /// The caterpillar row (1 to 3) of `type`, or 0 for any other value.
    static int RowOf(int type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void SwitchStep();
    void TreeForward();
    void TreeBackward();
    void IdleStep();
    void GroundStep();
    void Wall();
    void SmallHitOnGround();
    void SmallHitInTree();
    void BigHit();
    /// One path step on path `pathID`; true when it arrived at its target this frame.
    bool Step();
    const PathController* Path() const;
    int PointCount() const;

    const char* ForwardCreep() const;
    const char* BackwardCreep() const;
    void SetTrigger(const char* name);
    void ResetTrigger(const char* name);
    void Tint(engine::Color color);
    void Report(const char* what,
                const std::function<void(engine::Trace::Event&)>& more = nullptr) const;
};

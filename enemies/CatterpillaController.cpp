/*
 * Drives a caterpillar as a small state machine kept in public flags. Start chooses tree or ground
 * mode from the scene type, and each Update then runs the spawn switch check, the tree crawl
 * forward or back, the harmless countdown and the ground creep, in that order. Small hits and
 * walls only change flags, direction and animation, which the next Update acts on, while a big hit
 * scores and destroys at once. Reaching the end of the tree path turns tree mode off and ground
 * mode on, and nothing here turns it back.
 */
#include "enemies/CatterpillaController.h"

#include "engine/anim/Movers.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/SpriteRenderer.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "services/BackGroundSound.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(CatterpillaController);

namespace {

constexpr int kPathOfType[] = {0, 1, 3, 2, 5, 4};  // by typePath - 1
constexpr int kTypes = 6;

constexpr const char* kCreepLeft = "CatterPillaCreep";    // dir 1
constexpr const char* kCreepRight = "CatterPillaCreep2";  // dir -1
constexpr const char* kDown = "CatterPillaDown";
constexpr const char* kSwing = "CatterPillaSwing";

// While harmless the caterpillar is drawn faded, so the player sees it is safe to touch.
constexpr engine::Color kHarmlessTint{1, 1, 1, 0.45f};
constexpr engine::Color kDeadlyTint{1, 1, 1, 1};

// Forward point events: the waypoint index reached on arrival.
constexpr int kShootableFrom = 2;
// The index already names the next target: at 4 the caterpillar has just reached point 3 and sets
// out for point 4.
constexpr int kDropAt = 4;
constexpr int kCreepAgainAt = 6;

int SceneType() {
    const GameManagerController* gm = GameManagerController::instance.get();
    return gm ? gm->scenesNumber : 0;
}

// Undoes the increment that CatterSpawner makes when it creates a caterpillar.
void LowerNumCatter() {
    if (GameManagerController* gm = GameManagerController::instance.get()) --gm->numCatter;
}

}  // namespace

// The types of rows 2 and 3 are crossed over: type 3 takes path 3 and type 4 takes path 2, so the
// index is not simply the type less one.
int CatterpillaController::PathOf(int type) {
    return type >= 1 && type <= kTypes ? kPathOfType[type - 1] : -1;
}

// Two types share a row: 3 gives (3 + 1) / 2 = 2, and 4 gives 5 / 2, which integer division also
// makes 2.
int CatterpillaController::RowOf(int type) {
    return type >= 1 && type <= kTypes ? (type + 1) / 2 : 0;
}

void CatterpillaController::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("speedPath", speedPath);
    v.Field("dir", dir);
    v.Field("typePath", typePath);
    v.Field("PathToFollow", PathToFollow);
    v.Field("currentPathID", currentPathID);
    v.Field("reachDistance", reachDistance);
    v.Field("pathID", pathID);
}

void CatterpillaController::Awake() {
    anim = GetComponent<engine::Animator>();
}

void CatterpillaController::Start() {
    speed = ScoreManager::catterGroundSpeed;
    speedPath = ScoreManager::catterTreeSpeed;
    const char* mode = "none";
    switch (SceneType()) {
        case 1:
        case 3:
            inTree = true;
            mode = "tree";
            break;
        case 2:
            enableCreepUnderGround = true;
            inTree = false;
            mode = "ground";
            // Set and at once cleared: a caterpillar heading left starts without a trigger.
            if (dir == 1) {
                SetTrigger(kCreepLeft);
                ResetTrigger(kCreepLeft);
            } else {
                SetTrigger(kCreepRight);
            }
            break;
        default:
            break;
    }
    // A typePath outside 1 to 6 leaves pathID as it was set beforehand, so the trace shows the
    // path that TreeForward will really use.
    const int path = PathOf(typePath) >= 0 ? PathOf(typePath) : pathID;
    Report("setup", [&](engine::Trace::Event& e) {
        e.Int("typePath", typePath).Int("path", path).Int("dir", dir).Str("mode", mode);
    });
}

void CatterpillaController::Update() {
    SwitchStep();
    if (inTree && !goBack) TreeForward();
    if (inTree && goBack) TreeBackward();
    IdleStep();
    GroundStep();
}

void CatterpillaController::SwitchStep() {
    if (!TotalSpawner::OnInScene()) return;
    LowerNumCatter();
    // Every caterpillar present clears all the rows; setting zero gives the same result however
    // many do it, whereas numCatter is lowered by one for each.
    for (int row = 1; row <= static_cast<int>(kCatterRows); ++row)
        ScoreManager::LiveCatters(row) = 0;
    Report("removed", [](engine::Trace::Event& e) { e.Str("why", "switch"); });
    engine::Destroy(gameObject());
}

void CatterpillaController::TreeForward() {
    // Derives the path once per forward run; a small hit in the tree clears oneShot2, so it is
    // derived again after the recoil.
    if (!oneShot2) {
        if (PathOf(typePath) >= 0) pathID = PathOf(typePath);
        oneShot2 = true;
    }
    if (currentPathID == kShootableFrom) SetTrigger(ForwardCreep());
    const int before = currentPathID;
    if (Step()) {
        ++currentPathID;
        if (before == 0) SetTrigger(ForwardCreep());
        if (currentPathID == kDropAt) {
            // A creep trigger still waiting in the animator could otherwise compete with the drop
            // animation.
            ResetTrigger(kCreepLeft);
            ResetTrigger(kCreepRight);
            SetTrigger(kDown);
        } else if (currentPathID == kShootableFrom) {
            canBeShot = true;
        } else if (currentPathID == kCreepAgainAt) {
            SetTrigger(ForwardCreep());
        }
    }
    // A missing or empty path counts zero points, so such a caterpillar goes to ground in its
    // first frame. Ground creeping starts in the same Update, since GroundStep runs later in it.
    if (currentPathID >= PointCount()) {
        enableCreepUnderGround = true;
        inTree = false;
        Report("ground");
    }
}

// Retreats to point 1 and then resumes the forward crawl. Hit on the way to point 4, it first
// turns the index to 3, passes points 3, 2 and 1, and is then sent forward to point 2, open to
// small hits again. Small hits are taken only from index 2 on, so the retreat never aims below
// point 1.
void CatterpillaController::TreeBackward() {
    if (!oneShot) {
        --currentPathID;
        oneShot = true;
    }
    if (currentPathID == 1 || currentPathID == 2) {
        SetTrigger(BackwardCreep());
    } else {
        SetTrigger(kSwing);
    }
    if (!Step()) return;
    const int k = currentPathID;
    currentPathID = k - 1;
    if (k == 3 || k == 4) SetTrigger(BackwardCreep());
    if (k == 1) {
        oneShot = false;
        currentPathID = 2;
        goBack = false;
        canBeShot = true;
        SetTrigger(BackwardCreep());
    }
}

// Runs before GroundStep, so creeping resumes in the very frame in which the countdown ends.
void CatterpillaController::IdleStep() {
    if (!idleState) return;
    timeOutIdle -= engine::Time::deltaTime();
    if (timeOutIdle > 0) return;
    SetTrigger(ForwardCreep());
    idleState = false;
    gameObject().tag = "Enermy";
    Tint(kDeadlyTint);
    Report("deadly");
}

// The minus sign makes dir 1 go left: at speed 2 a frame of 0.1 s moves x by -0.2, and with dir -1
// by +0.2.
void CatterpillaController::GroundStep() {
    if (!enableCreepUnderGround || idleState) return;
    engine::Vec3 p = gameObject().position();
    p.x -= speed * static_cast<float>(dir) * engine::Time::deltaTime();
    p.z = 0;
    gameObject().SetPosition(p);
}

bool CatterpillaController::Step() {
    const PathController* path = Path();
    if (!path) return false;
    // The path step moves on its own copy of the index: here the caterpillar decides
    // where its index goes on arrival.
    int index = currentPathID;
    engine::PathStep(gameObject(), path->path_objs, index, speedPath, reachDistance,
                     engine::Time::deltaTime());
    // A changed copy is the sign of arrival; currentPathID still holds the point just reached,
    // which is what the trace reports.
    if (index == currentPathID) return false;
    const engine::Vec3 at = gameObject().position();
    Report("wp", [&](engine::Trace::Event& e) {
        e.Int("i", currentPathID).Num("x", at.x).Num("y", at.y);
    });
    return true;
}

const PathController* CatterpillaController::Path() const {
    if (pathID < 0 || pathID >= static_cast<int>(PathToFollow.size())) return nullptr;
    return PathToFollow[pathID].get();
}

int CatterpillaController::PointCount() const {
    const PathController* path = Path();
    return path ? static_cast<int>(path->Count()) : 0;
}

// Ground and tree mode are not on together, so a small shot has at most one effect. While it hangs
// harmless, further small shots do not extend the time, but a big one still kills.
void CatterpillaController::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag == "wall" && !inTree) Wall();
    if (other.tag == "Bullet" && enableCreepUnderGround && !idleState) SmallHitOnGround();
    if (other.tag == "Bullet" && inTree && canBeShot) SmallHitInTree();
    if (other.tag == "BigBullet") BigHit();
}

void CatterpillaController::Wall() {
    if (dir == 1) {
        SetTrigger(kCreepRight);
        dir = -1;
    } else {
        SetTrigger(kCreepLeft);
        dir = 1;
    }
    Report("turn", [&](engine::Trace::Event& e) { e.Int("dir", dir); });
}

void CatterpillaController::SmallHitOnGround() {
    timeOutIdle = kIdleTime;
    SetTrigger(kSwing);
    idleState = true;
    gameObject().tag = "notEnermy";
    Tint(kHarmlessTint);
    Report("idle");
}

// Closes the caterpillar to small hits until the retreat is over; a second hit on the way back
// would start nothing new.
void CatterpillaController::SmallHitInTree() {
    oneShot2 = false;
    goBack = true;
    canBeShot = false;
    Report("back");
}

// The row comes from typePath, so type 4 lowers row 2; a type outside 1 to 6 has no row and lowers
// only numCatter.
void CatterpillaController::BigHit() {
    LowerNumCatter();
    if (const int row = RowOf(typePath); row >= 1) --ScoreManager::LiveCatters(row);
    const int32_t before = ScoreManager::score;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScoreCatter();
    HitFeedback::ShowPaid(gameObject(), before);
    sounds::Play("beedie");
    Report("removed", [](engine::Trace::Event& e) { e.Str("why", "shot"); });
    engine::Destroy(gameObject());
}

const char* CatterpillaController::ForwardCreep() const {
    return dir == 1 ? kCreepLeft : kCreepRight;
}

const char* CatterpillaController::BackwardCreep() const {
    return dir == 1 ? kCreepRight : kCreepLeft;
}

// A caterpillar without an animator still moves and reacts, only without animation.
void CatterpillaController::SetTrigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

void CatterpillaController::ResetTrigger(const char* name) {
    if (anim) anim->ResetTrigger(name);
}

void CatterpillaController::Tint(engine::Color color) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

void CatterpillaController::Report(const char* what,
                                   const std::function<void(engine::Trace::Event&)>& more) const {
    engine::Trace::Event e = engine::TraceEvent("enemy");
    e.Str("kind", TypeName()).Int("id", static_cast<int64_t>(gameObject().id())).Str("what", what);
    if (more) more(e);
}

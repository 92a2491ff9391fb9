#pragma once
#include <array>

#include "enemies/PathFlyer.h"

class ScoreManager;

/// What tells the three flower-stealing flyers apart.
struct StealerKind {
    FlyerKind kind;
    float (*startSpeed)();             // speed on the way in
    FlyerTriggers triggers;            // animation triggers 1 to 6
    float stingWaitMin, stingWaitMax;  // seconds between sting attempts
    void (ScoreManager::*score)();     // paid when shot without a flower
};

/// A flower-stealing flyer: it picks a path from the five blocks of the garden's flowers,
/// favouring the blocks of flowers still there, comes in untouchable, sweeps over the
/// garden where it can be sprayed, drops stings and grabs a flower it touches, and leaves
/// untouchable; a flower it still carries then is gone for the level.
class FlowerStealer : public PathFlyer {
public:
    bool enablePickFlower = false;  // may grab flowers
    bool pickDone = false;          // carries a flower
    engine::ObjectRef pickedFlower;
    int pickedFlowerID = 0;         // flowerID of the carried flower
    engine::TemplateRef beeBullet;  // the sting it drops
    int random1 = 0, random2 = 0, random3 = 0, random4 = 0, random5 = 0;  // block weights
    int totalRandom = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;

    /// Waits the kind's sting wait, drops a sting if it may, and starts afresh.
    engine::Routine BeeShot();

    /// Weights of the five blocks from the lost-flower flags: 1 for a lost flower, else 3.
    static std::array<int, 5> Weights(const std::array<bool, 5>& lost);
    /// The block (1 to 5) whose cumulative range of `weights` holds `a` (1 to their sum).
    static int BlockOf(const std::array<int, 5>& weights, int a);
    /// The first path ID of `block` on side `spawnerID`; the block holds it and the next five.
    static int FirstPathOf(int block, int spawnerID);
    /// Whether a flyer of side `spawnerID` may draw path `pathID` (in one of its blocks).
    static bool Draws(int spawnerID, int pathID);

protected:
    FlowerStealer(const StealerKind& kind, bool pickFlower);
    /// At waypoint 55 a carried flower is lost.
    void OwnStep() override;

private:
    void ChoosePath();
    void LoseFlower();
    void Shot(const std::string& by);
    void TouchFlower(engine::GameObject& flower);

    const StealerKind& kind_;
};

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/TraceOnChange.h"
#include "rules/FlowerManager.h"
#include "rules/FlyerKind.h"

/// Every class-level field of ScoreManager with its value at class start.
struct ScoreManagerClassState {
    int32_t score = 500;
    int32_t numLevel = 0;
    int32_t topScore = 0;
    int32_t timeDown = 0;
    int32_t lifeNum = 0;
    std::array<int32_t, kCatterRows> numCatterRow{};
    bool addFullFlower = false;
    PerFlyerKind<int32_t> numFlyer{};  // live flyers of each kind
    std::array<int32_t, kCatterRows> totalCatterRow{1, 1, 1};
    PerFlyerKind<int32_t> totalFlyer{1, 1, 1, 1, 1};  // the level's limit of each kind
    std::array<float, kBeeKinds> beeSpeed{};
    float catterTreeSpeed = 0, catterGroundSpeed = 0;
    float throughCoconutSpeed = 0;
    float throughCoconutFrequenc = 0;
};

/// The game in progress: score, best score, level, countdown, lives, live-enemy counters
/// and the level parameters. The state is class-level, one copy for the whole process, so
/// it carries over every scene load; the singleton object survives loads from its first
/// frame on and offers the scoring and counting operations. State and scoring are in
/// ScoreManager.cpp, the level flow in ScoreFlow.cpp.
class ScoreManager : public engine::Component, public engine::SceneSingleton<ScoreManager> {
    static inline ScoreManagerClassState state_;

public:
    static inline int32_t& score = state_.score;
    static inline int32_t& numLevel = state_.numLevel;
    static inline int32_t& topScore = state_.topScore;
    static inline int32_t& timeDown = state_.timeDown;
    static inline int32_t& lifeNum = state_.lifeNum;
    static inline bool& addFullFlower = state_.addFullFlower;
    // The per-kind and per-row counters under the names the rest of the game uses.
    static inline int32_t& numCatterRow1 = state_.numCatterRow[0];
    static inline int32_t& numCatterRow2 = state_.numCatterRow[1];
    static inline int32_t& numCatterRow3 = state_.numCatterRow[2];
    static inline int32_t& numBee1 = state_.numFlyer[Index(FlyerKind::Bee1)];
    static inline int32_t& numBee2 = state_.numFlyer[Index(FlyerKind::Bee2)];
    static inline int32_t& numBee3 = state_.numFlyer[Index(FlyerKind::Bee3)];
    static inline int32_t& numBee4 = state_.numFlyer[Index(FlyerKind::Bee4)];
    static inline int32_t& numButter = state_.numFlyer[Index(FlyerKind::Butter)];
    static inline int32_t& totalCatterRow1 = state_.totalCatterRow[0];
    static inline int32_t& totalCatterRow2 = state_.totalCatterRow[1];
    static inline int32_t& totalCatterRow3 = state_.totalCatterRow[2];
    static inline int32_t& totalBee1 = state_.totalFlyer[Index(FlyerKind::Bee1)];
    static inline int32_t& totalBee2 = state_.totalFlyer[Index(FlyerKind::Bee2)];
    static inline int32_t& totalBee3 = state_.totalFlyer[Index(FlyerKind::Bee3)];
    static inline int32_t& totalBee4 = state_.totalFlyer[Index(FlyerKind::Bee4)];
    static inline int32_t& totalButter = state_.totalFlyer[Index(FlyerKind::Butter)];
    static inline float& beeSpeed1 = state_.beeSpeed[Index(FlyerKind::Bee1)];
    static inline float& beeSpeed2 = state_.beeSpeed[Index(FlyerKind::Bee2)];
    static inline float& beeSpeed3 = state_.beeSpeed[Index(FlyerKind::Bee3)];
    static inline float& beeSpeed4 = state_.beeSpeed[Index(FlyerKind::Bee4)];
    static inline float& catterTreeSpeed = state_.catterTreeSpeed;
    static inline float& catterGroundSpeed = state_.catterGroundSpeed;
    static inline float& throughCoconutSpeed = state_.throughCoconutSpeed;
    static inline float& throughCoconutFrequenc = state_.throughCoconutFrequenc;

    /// Puts every class-level field back to its class-start value.
    static void ResetClassState() { state_ = ScoreManagerClassState{}; }

    /// The countdown at the start of every level and after every lost life.
    static constexpr int32_t kStartTimeDown = 8000;

    // Flow fields of the singleton object, used by the level flow.
    engine::ObjectRef perfectText;  // the scene's "Perfect" display, found by tag
    engine::ObjectRef gameOver;     // the scene's "gameover" display, found by tag
    int32_t scoreAddTime = 0;       // target score of the end-of-level tally
    bool stopTimeDown = false;      // the countdown stops after its current tick
    bool inScoreUp = false;         // a tally step is running

    void Awake() override;
    void Start() override;
    void OnFrameEnd() override;

    // Scoring: each adds its points, keeps the stored best score current and asks the HUD
    // to refresh.
    void AddScoreBlueBee() { AddScore(100); }
    void AddScoreYellowBee() { AddScore(400); }
    void AddScoreBee3() { AddScore(500); }
    void AddScoreBee4() { AddScore(300); }
    void AddScoreButterFly() { AddScore(700); }
    void AddScoreCatter() { AddScore(200); }
    void AddScoreFlowerFallDown() { AddScore(400); }
    void AddScoreForExistFlower() { AddScore(500); }
    void AddScoreFullFlower();
    void AddScoreKingGrumboOut() { AddScore(300); }

    /// The live count of flyers of `kind`, and the level's limit of it.
    static int32_t& LiveFlyers(FlyerKind kind) { return state_.numFlyer[Index(kind)]; }
    static int32_t FlyerLimit(FlyerKind kind) { return state_.totalFlyer[Index(kind)]; }
    /// The live count and limit of caterpillar row `row` (1 to 3).
    static int32_t& LiveCatters(int row) { return state_.numCatterRow[RowIndex(row)]; }
    static int32_t CatterLimit(int row) { return state_.totalCatterRow[RowIndex(row)]; }

    // Live-enemy counters: plain steps of one, never clamped.
    void IncreaseFlyer(FlyerKind kind) { ++LiveFlyers(kind); }
    void DecreaseFlyer(FlyerKind kind) { --LiveFlyers(kind); }
    void IncreaseNumCatterRow1() { ++numCatterRow1; }
    void DecreaseNumCatterRow1() { --numCatterRow1; }
    void IncreaseNumCatterRow2() { ++numCatterRow2; }
    void DecreaseNumCatterRow2() { --numCatterRow2; }
    void IncreaseNumCatterRow3() { ++numCatterRow3; }
    void DecreaseNumCatterRow3() { --numCatterRow3; }
    void IncreaseBee1() { IncreaseFlyer(FlyerKind::Bee1); }
    void DecreaseBee1() { DecreaseFlyer(FlyerKind::Bee1); }
    void IncreaseBee2() { IncreaseFlyer(FlyerKind::Bee2); }
    void DecreaseBee2() { DecreaseFlyer(FlyerKind::Bee2); }
    void IncreaseBee3() { IncreaseFlyer(FlyerKind::Bee3); }
    void DecreaseBee3() { DecreaseFlyer(FlyerKind::Bee3); }
    void IncreaseBee4() { IncreaseFlyer(FlyerKind::Bee4); }
    void DecreaseBee4() { DecreaseFlyer(FlyerKind::Bee4); }
    void IncreaseButter() { IncreaseFlyer(FlyerKind::Butter); }
    void DecreaseButter() { DecreaseFlyer(FlyerKind::Butter); }

    /// Called by the player when its death sequence ends: one life less, then the board
    /// reset or, without lives, the game over.
    void DecreaseLife();

    /// Writes the level parameters for level `lever` from the level table.
    static void CatterPathJudge(int32_t lever);
    /// A new game's state: three lives, 500 points, level 1 and its row of the table.
    static void NewGame();
    /// Every live-enemy counter back to 0.
    static void ClearLiveCounts();

    // The level flow.
    /// The countdown starts (the ape's entrance has ended).
    void StartTimeDown();
    /// The countdown stops after its current tick.
    void StopTimeDown() { stopTimeDown = true; }
    /// The level is left by a button: every flow routine stops at once, the countdown
    /// among them, and no tally step is under way.
    void StopFlow();
    /// The level is won: 4 s from now the remaining countdown is moved into the score.
    void CalculateScore();
    /// `delay` seconds from now the next level begins.
    void NextLevel(float delay);
    /// `delay` seconds from now the game-over display shows.
    void ShowGameOver(float delay);
    /// Loads the scene of the level now in `numLevel`.
    void ChooseScenes();
    /// Back to the main menu.
    void GotoMain();
    /// The scene a won level leads to: 4, 3 or 2 for `level` modulo 3 equal to 0, 1 or 2.
    static int SceneForLevel(int32_t level);

    // Timed routines of the flow; the operations above start them.
    engine::Routine TimeDown();
    engine::Routine DelayCal();
    engine::Routine ScoreUp();
    engine::Routine NextLeverProcess(float delay);
    engine::Routine ShowPerfect();
    engine::Routine DontShowPerfect();
    engine::Routine ResetAll();
    engine::Routine ShowGameOverProcess(float delay);
    engine::Routine DontShowGameOver();

private:
    static constexpr int32_t kStartLevel = 1;
    static size_t RowIndex(int row) { return static_cast<size_t>(row - 1); }
    static constexpr int32_t kStartLives = 3;

    void AddScore(int32_t points);
    /// Stores a score that beats the best one and asks the HUD to show it.
    void KeepBestScore();
    /// The advertising gate's turn before an automatic scene change: action 0 loads the
    /// next level's scene, action 1 the main menu.
    void AskForInterstitial(int action);

    engine::Ref<FlowerManager> tallyGarden_;  // the garden of the tally now running
    bool timeDownRunning_ = false;            // a TimeDown routine is waiting for its tick

    engine::TraceOnChange<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>
        report_{"state",
                {"score", "topScore", "numLevel", "lifeNum", "timeDown", "numBee1", "numBee2",
                 "numBee3", "numBee4", "numButter", "numCatter", "numCatterRow1", "numCatterRow2",
                 "numCatterRow3"}};
    // The live counts' limits in force, so a trace shows what the counts are held to.
    engine::TraceOnChange<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>
        limits_{"limits",
                {"totalBee1", "totalBee2", "totalBee3", "totalBee4", "totalButter",
                 "totalCatterRow1", "totalCatterRow2", "totalCatterRow3"}};
};

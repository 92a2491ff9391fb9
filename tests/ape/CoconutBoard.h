#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "ape/Coconut.h"
#include "ape/KingGrumboController.h"
#include "ape/SpawnerCoconutLeft.h"
#include "ape/SpawnerCoconutRight.h"
#include "engine/physics/BoxCollider2D.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

namespace ape_test {

/// The game's own first level scene without its enemies, with the ape kept from throwing
/// by itself, so that a test launches each coconut through a spawner.
class CoconutBoard {
public:
    static constexpr int kEntranceFrames = 252;

    explicit CoconutBoard(uint64_t seed = 1) : e(testing_support::CalmAssets(), seed) {
        e->LoadSceneNow(1);
        e.Frames(1);
        ScoreManager::throughCoconutFrequenc = 9;
    }

    testing_support::TestEngine e;
    KingGrumboController& ape() const { return *KingGrumboController::instance; }
    SpawnerCoconutLeft& left() const { return *SpawnerCoconutLeft::instance; }
    SpawnerCoconutRight& right() const { return *SpawnerCoconutRight::instance; }
    PlayerController& player() const { return *PlayerController::instance; }

    void Frames(int n) { e.Frames(n); }
    /// The ape's entrance run to its end: it hangs at 1.495.
    void SkipEntrance() { Frames(kEntranceFrames); }
    /// Keeps the player character out of every contact.
    void SidelinePlayer() { player().GetComponent<engine::BoxCollider2D>()->enabled = false; }

    /// The live coconuts, oldest first.
    std::vector<Coconut*> Coconuts() {
        std::vector<Coconut*> out;
        e->world.ForEach([&](engine::GameObject& go) {
            if (Coconut* c = go.GetComponent<Coconut>(); c && !go.pendingDestroy())
                out.push_back(c);
        });
        return out;
    }
    /// Launches one coconut from `spawner` at `at` and runs the frame in which it starts.
    Coconut& Launch(CoconutSpawner& spawner, engine::Vec2 at) {
        spawner.gameObject().SetPosition({at.x, at.y, 0});
        spawner.Spawn();
        Frames(1);
        return *Coconuts().back();
    }
};

}  // namespace ape_test

/*
 * Checks that a spawner's templates fit the paths of the scene, and creates its flyers. Awake
 * hands PointsInScene to the subclass's CheckTemplates, which calls CheckTemplate for the kinds it
 * makes; the table kKinds gives the class to look for, the list length and the test for drawn IDs.
 * A mismatch throws engine::DataError. Attempt does the spawning, with the same side_ that the
 * check used, and takes the live count and limit from ScoreManager.
 */
#include "enemies/FlyerSpawner.h"

#include <nlohmann/json.hpp>
#include <string>

#include "enemies/FlowerStealer.h"
#include "enemies/FlyerPathLayout.h"
#include "enemies/PathController.h"
#include "enemies/PathFlyer.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

using flyer_paths::kMinPoints;
using flyer_paths::kStealerPaths;
using flyer_paths::kStealerPathsSideOne;

// The paths the splitting and the dashing bees draw on each side, as their Start() does.
bool SplitterDraws(int side, int id) {
    using namespace flyer_paths;
    // Side 1 has IDs 0 to 13 and the other side 15 to 28; ID 14 is drawn on neither.
    return side == 1 ? id >= 0 && id < kSplitterSideOne
                     : id >= kSplitterSecondSide && id < kSplitterPaths;
}

bool DasherDraws(int side, int id) {
    using namespace flyer_paths;
    // The ID between the sides is 15 here: side 1 has 0 to 14, the other side 16 to 30.
    return side == 1 ? id >= 0 && id < kDasherSideOne
                     : id >= kDasherSecondSide && id < kDasherPaths;
}

// In the order of FlyerKind.
constexpr PerFlyerKind<SpawnKind> kKinds{{
    {"BeeController1", kStealerPathsSideOne, kStealerPaths, &FlowerStealer::Draws},
    {"BeeController2", flyer_paths::kSplitterSideOne, flyer_paths::kSplitterPaths, &SplitterDraws},
    {"BeeController3", flyer_paths::kDasherSideOne, flyer_paths::kDasherPaths, &DasherDraws},
    {"BeeController4", kStealerPathsSideOne, kStealerPaths, &FlowerStealer::Draws},
    {"ButterController", kStealerPathsSideOne, kStealerPaths, &FlowerStealer::Draws},
}};

// The result points into tmpl, not to a copy, so tmpl must outlive it.
const nlohmann::json* PathList(const nlohmann::json& tmpl, const std::string& flyerClass,
                               const std::string& file) {
    auto comps = tmpl.find("components");
    if (comps == tmpl.end() || !comps->is_array()) return nullptr;
    for (size_t i = 0; i < comps->size(); ++i) {
        const nlohmann::json& c = (*comps)[i];
        if (!c.is_object()) continue;
        auto type = c.find("type");
        if (type == c.end() || !type->is_string())
            throw engine::DataError(file + ": components[" + std::to_string(i) +
                                    "]: \"type\" must be a class name");
        if (*type != flyerClass) continue;
        auto list = c.find("PathToFollow");
        return list != c.end() && list->is_array() ? &*list : nullptr;
    }
    return nullptr;
}

// The scene's own paths, as the flyers will find them.
std::optional<size_t> PointsInScene(const std::string& name) {
    engine::GameObject* go = engine::Find(name);
    PathController* path = go ? go->GetComponent<PathController>() : nullptr;
    if (!path) return std::nullopt;
    // Gathered here so that the count does not depend on whether the path's own Awake has run;
    // Collect clears the list first, so a repeat adds no duplicates.
    path->Collect();
    return path->Count();
}

}  // namespace

const SpawnKind& FlyerSpawner::KindOf(FlyerKind kind) {
    return kKinds[Index(kind)];
}

// The template reference is taken by value so that the routine keeps its own copy across the wait.
engine::Routine FlyerSpawner::Attempt(FlyerKind kind, engine::TemplateRef flyer, bool pickFlower) {
    co_await engine::Wait{engine::Random::Range(0.f, kMaxWait)};
    // Tested after the wait, on current numbers. No co_await stands between this test and
    // IncreaseFlyer, so another routine cannot take the last place in between: with a limit of 4
    // and 3 alive, one attempt makes the fourth and the next ends here.
    if (ScoreManager::LiveFlyers(kind) >= ScoreManager::FlyerLimit(kind) ||
        TotalSpawner::OnInScene())
        co_return;
    engine::GameObject* made = engine::Instantiate(flyer, gameObject().position(), 0);
    // Without a flyer the attempt ends before the count goes up.
    if (!made) co_return;
    made->SetParent(&gameObject());
    if (auto* f = made->GetComponent<PathFlyer>()) f->spawnerID = side_;
    if (auto* s = made->GetComponent<FlowerStealer>(); s && pickFlower) s->enablePickFlower = true;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->IncreaseFlyer(kind);
}

void FlyerSpawner::Awake() {
    CheckTemplates(&PointsInScene, engine::ActiveScene());
}

void FlyerSpawner::CheckTemplate(FlyerKind kind, const engine::TemplateRef& flyer,
                                 const PathPoints& points, int scene) const {
    if (!flyer.IsSet()) return;
    const SpawnKind& k = KindOf(kind);
    const std::string file = "data/templates/" + flyer.name + ".json";
    const nlohmann::json* tmpl = engine::GameData().Template(flyer.name);
    if (!tmpl) throw engine::DataError(file + ": no such template");
    const nlohmann::json* list = PathList(*tmpl, k.flyerClass, file);
    if (!list)
        throw engine::DataError(file + ": no " + std::string(k.flyerClass) + " with PathToFollow");
    // For splitting bees side 1 needs 14 entries and the other side 29, because the second side's
    // IDs follow the first side's in the same list.
    const size_t need = side_ == 1 ? k.pathsSideOne : k.pathsSideTwo;
    // This must come before the loop, which indexes the list up to need - 1 without a bounds
    // check.
    if (list->size() < need)
        throw engine::DataError(file + ": PathToFollow holds " + std::to_string(list->size()) +
                                " paths, " + std::to_string(need) + " needed");
    for (size_t i = 0; i < need; ++i) {
        if (!k.draws(side_, static_cast<int>(i))) continue;  // never flown from this side
        const nlohmann::json& entry = (*list)[i];
        const std::string name = entry.is_string() ? entry.get<std::string>() : entry.dump();
        const std::string where = file + ": PathToFollow[" + std::to_string(i) + "] '" + name + "'";
        if (!entry.is_string()) throw engine::DataError(where + ": expected a path name");
        const std::optional<size_t> count = points(name);
        if (!count)
            throw engine::DataError(where + ": no such path in scene " + std::to_string(scene));
        // A path of 57 points passes and one of 56 stops the game.
        if (*count < static_cast<size_t>(kMinPoints))
            throw engine::DataError(where + ": " + std::to_string(*count) + " points, " +
                                    std::to_string(kMinPoints) + " needed");
    }
}

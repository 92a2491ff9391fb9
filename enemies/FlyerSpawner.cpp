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

// In the order of FlyerKind.
constexpr PerFlyerKind<SpawnKind> kKinds{{
    {"BeeController1", kStealerPathsSideOne, kStealerPaths},
    {"BeeController2", flyer_paths::kSplitterSideOne, flyer_paths::kSplitterPaths},
    {"BeeController3", flyer_paths::kDasherSideOne, flyer_paths::kDasherPaths},
    {"BeeController4", kStealerPathsSideOne, kStealerPaths},
    {"ButterController", kStealerPathsSideOne, kStealerPaths},
}};

const nlohmann::json* PathList(const nlohmann::json& tmpl, const std::string& flyerClass) {
    auto comps = tmpl.find("components");
    if (comps == tmpl.end() || !comps->is_array()) return nullptr;
    for (const nlohmann::json& c : *comps)
        if (c.is_object() && c.value("type", "") == flyerClass) {
            auto list = c.find("PathToFollow");
            return list != c.end() && list->is_array() ? &*list : nullptr;
        }
    return nullptr;
}

}  // namespace

const SpawnKind& FlyerSpawner::KindOf(FlyerKind kind) {
    return kKinds[Index(kind)];
}

engine::Routine FlyerSpawner::Attempt(FlyerKind kind, engine::TemplateRef flyer, bool pickFlower) {
    co_await engine::Wait{engine::Random::Range(0.f, kMaxWait)};
    if (ScoreManager::LiveFlyers(kind) >= ScoreManager::FlyerLimit(kind) ||
        TotalSpawner::OnInScene())
        co_return;
    engine::GameObject* made = engine::Instantiate(flyer, gameObject().position(), 0);
    if (!made) co_return;
    made->SetParent(&gameObject());
    if (auto* f = made->GetComponent<PathFlyer>()) f->spawnerID = side_;
    if (auto* s = made->GetComponent<FlowerStealer>(); s && pickFlower) s->enablePickFlower = true;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->IncreaseFlyer(kind);
}

void FlyerSpawner::CheckTemplate(FlyerKind kind, const engine::TemplateRef& flyer) const {
    if (!flyer.IsSet()) return;
    const SpawnKind& k = KindOf(kind);
    const std::string file = "data/templates/" + flyer.name + ".json";
    const nlohmann::json* tmpl = engine::GameData().Template(flyer.name);
    if (!tmpl) throw engine::DataError(gameObject().name + ": no template " + flyer.name);
    const nlohmann::json* list = PathList(*tmpl, k.flyerClass);
    if (!list)
        throw engine::DataError(file + ": no " + std::string(k.flyerClass) + " with PathToFollow");
    const size_t need = side_ == 1 ? k.pathsSideOne : k.pathsSideTwo;
    if (list->size() < need)
        throw engine::DataError(file + ": PathToFollow holds " + std::to_string(list->size()) +
                                " paths, " + std::to_string(need) + " needed");
    for (size_t i = 0; i < need; ++i) {
        const std::string name = (*list)[i].is_string() ? (*list)[i].get<std::string>() : "";
        engine::GameObject* go = engine::Find(name);
        PathController* path = go ? go->GetComponent<PathController>() : nullptr;
        const std::string where = file + ": PathToFollow[" + std::to_string(i) + "] '" + name + "'";
        if (!path)
            throw engine::DataError(where + ": no such path in scene " +
                                    std::to_string(engine::ActiveScene()));
        path->Collect();
        if (path->Count() < static_cast<size_t>(kMinPoints))
            throw engine::DataError(where + ": " + std::to_string(path->Count()) + " points, " +
                                    std::to_string(kMinPoints) + " needed");
    }
}

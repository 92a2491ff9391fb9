/*
 * Pays for the flowers still in the garden and then moves the game to the next level.
 * AddScoreFlower fixes the count and the list on its first call and starts DeleteFlower, which
 * handles one index per run, restarts itself for the next and finally calls
 * ScoreManager::NextLevel.
 */
#include "rules/FlowerManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "services/BackGroundSound.h"

GRUMBO_COMPONENT(FlowerManager);

void FlowerManager::Awake() {
    ClaimInstance(this);
}

void FlowerManager::Actions(engine::ActionVisitor& v) {
    v.Action("AddScoreFlower", [this] { AddScoreFlower(); });
}

void FlowerManager::AddScoreFlower() {
    const auto& children = gameObject().children();
    if (!oneShot) {
        oneShot = true;
        numChild = static_cast<int32_t>(children.size());
    }
    if (!oneShot2) {
        oneShot2 = true;
        // With 7 children five are listed; the runs for indices 5 and 6 then find no slot and pay
        // nothing.
        const int32_t listed =
            std::min({numChild, kMaxFlowers, static_cast<int32_t>(children.size())});
        for (int32_t i = 0; i < listed; ++i)
            *Flower(i) = engine::Resolve(children[static_cast<size_t>(i)]);
    }
    if (!inDeleteProcess) StartRoutine(DeleteFlower());
}

engine::Routine FlowerManager::DeleteFlower() {
    inDeleteProcess = true;
    co_await engine::Wait{kPayStep};
    if (number < numChild) PayFlower(number);
    co_await engine::Wait{kPayStep};
    number += 1;
    // An empty garden comes here with number 1 and numChild 0, so it goes straight on to the next
    // level.
    if (number < numChild) {
        StartAfresh(&FlowerManager::DeleteFlower);
    } else if (ScoreManager* sm = ScoreManager::instance.get()) {
        sm->NextLevel(kNextLevelDelay);
    }
}

engine::ObjectRef* FlowerManager::Flower(int32_t index) {
    engine::ObjectRef* flowers[] = {&flower1, &flower2, &flower3, &flower4, &flower5};
    return index >= 0 && index < kMaxFlowers ? flowers[index] : nullptr;
}

void FlowerManager::PayFlower(int32_t index) {
    engine::ObjectRef* flower = Flower(index);
    // A flower carried off after the list was taken is not there to be paid.
    if (!flower || !*flower) return;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScoreForExistFlower();
    engine::Destroy(**flower);
    sounds::Play("addscoreflower");
    // The fifth slot is filled only if at least five children were there when the list was taken,
    // so a garden of four does not set this.
    if (index == kMaxFlowers - 1) ScoreManager::addFullFlower = true;
}

/*
 * Leaves a level for the menu in a fixed order: routines that could still act are stopped, time
 * and game state are reset, and the scene load comes last.
 */
#include "ui/MenuButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "rules/BoardActions.h"
#include "rules/ScoreManager.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(MenuButton);

namespace {
constexpr int kMainMenu = 0;
}  // namespace

void MenuButton::Actions(engine::ActionVisitor& v) {
    v.Action("LoadMenu", [this] { LoadMenu(); });
}

void MenuButton::LoadMenu() {
    if (ScoreManager* flow = ScoreManager::instance.get()) {
        flow->StopTimeDown();
        flow->StopFlow();  // a tally or a next-level wait would go on in the menu
    }
    // A pause leaves the scale at 0, and the scale outlives a scene load, so the menu would open
    // with time stopped.
    engine::Time::SetTimeScale(1);
    BoardActions::StopSpawning();
    ScoreManager::NewGame();
    // Started before the load is asked for, but the counts are cleared only as the frame ends.
    StartRoutine(ClearLiveCounts());
    WriteMenuEvent("LoadMenu");
    engine::LoadScene(kMainMenu);
}

engine::Routine MenuButton::ClearLiveCounts() {
    co_await engine::EndOfFrame{};
    ScoreManager::ClearLiveCounts();
}

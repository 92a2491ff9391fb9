/*
 * Shows the level number once at start; a later change of the number leaves the label as it is.
 */
#include "ui/LevelText.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "rules/ScoreManager.h"

GRUMBO_COMPONENT(LevelText);

void LevelText::Start() {
    if (auto* label = GetComponent<engine::Text>())
        label->SetText(std::to_string(ScoreManager::numLevel));
}

/*
 * Shows the score once at start; points gained later leave the label as it is.
 */
#include "ui/ScoreText.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "rules/ScoreManager.h"

GRUMBO_COMPONENT(ScoreText);

void ScoreText::Start() {
    if (auto* label = GetComponent<engine::Text>())
        label->SetText(std::to_string(ScoreManager::score));
}

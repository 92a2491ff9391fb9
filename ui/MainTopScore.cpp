/*
 * Reads the stored best score once at start and writes it to the label in plain decimal.
 */
#include "ui/MainTopScore.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"

GRUMBO_COMPONENT(MainTopScore);

void MainTopScore::Start() {
    if (auto* label = GetComponent<engine::Text>())
        label->SetText(std::to_string(engine::GetPref("TopScore", 0)));
}

/*
 * Reads the stored best score anew each frame, so a record stored during play appears without any
 * call to this component.
 */
#include "ui/SideBest.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "ui/CanvasController.h"

GRUMBO_COMPONENT(SideBest);

void SideBest::Update() {
    if (auto* label = GetComponent<engine::Text>())
        label->SetText(CanvasController::SevenDigits(engine::GetPref("TopScore", 0)));
}

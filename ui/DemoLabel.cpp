#include "ui/DemoLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(DemoLabel);

void DemoLabel::Start() {
    gameObject().SetActive(engine::Engine::Get().demo());
}

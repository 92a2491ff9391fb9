#include "ape/CoconutSpawner.h"

#include "ape/Coconut.h"
#include "engine/core/Engine.h"

void CoconutSpawner::Spawn() {
    const engine::Vec3 p = gameObject().position();
    engine::GameObject* go = engine::Instantiate(coconut, {p.x, p.y, 0});
    if (!go) return;
    // The coconut's own start, which reads the side, runs after this step.
    if (Coconut* c = go->GetComponent<Coconut>()) c->rightCoconut = right_;
}

/*
 * Tells the known flyers, stings and coconuts that a zone took them, then destroys whatever
 * touched it.
 */
#include "enemies/DestroyController.h"

#include "ape/Coconut.h"
#include "enemies/BulletEnermy.h"
#include "enemies/PathFlyer.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(DestroyController);

void DestroyController::OnTriggerEnter2D(engine::GameObject& other) {
    // Told only so the trace can say where they went.
    if (auto* flyer = other.GetComponent<PathFlyer>()) flyer->RemovedByZone();
    if (auto* sting = other.GetComponent<BulletEnermy>()) sting->RemovedByZone();
    if (auto* coconut = other.GetComponent<Coconut>()) coconut->RemovedByZone();
    // Comes last, since the sting's report still reads the object's position.
    engine::Destroy(other);
}

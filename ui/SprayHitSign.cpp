/*
 * Filters trigger contacts by the other object's tag, then by the tag of its own object, and hands
 * what passes to HitFeedback with the points.
 */
#include "ui/SprayHitSign.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(SprayHitSign);

void SprayHitSign::Fields(engine::FieldVisitor& v) {
    v.Field("points", points);
    v.Field("whileTag", whileTag);
}

void SprayHitSign::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag != "Bullet" && other.tag != "BigBullet") return;
    if (!whileTag.empty() && gameObject().tag != whileTag) return;
    HitFeedback::Hit(gameObject(), points);
}

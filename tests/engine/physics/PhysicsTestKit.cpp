/*
 * Builds box objects from JSON and keeps one process-wide list of the contact begins their
 * ContactLog components hear, which FramesHeard and CountHeard then filter by object name and
 * kind.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Registry.h"

namespace physics_test {

using namespace engine;

GRUMBO_COMPONENT(ContactLog);

std::vector<Heard>& ContactLog::All() {
    static std::vector<Heard> heard;
    return heard;
}

void ContactLog::Hear(GameObject& other, Kind kind) {
    // The entry holds copies of both names, so it stays readable after either object is gone.
    All().push_back({Time::frameCount(), gameObject().name, other.name, kind});
    if (destroySelf) Destroy(gameObject());
}

std::vector<uint64_t> FramesHeard(const std::string& self, const std::string& other, Kind kind) {
    std::vector<uint64_t> out;
    for (const Heard& h : ContactLog::All())
        if (h.self == self && h.other == other && h.kind == kind) out.push_back(h.frame);
    return out;
}

size_t CountHeard(Kind kind) {
    size_t n = 0;
    for (const Heard& h : ContactLog::All()) n += h.kind == kind;
    return n;
}

nlohmann::json BoxJson(const BoxDesc& s) {
    // The collider comes first in the array: the collider list test reaches it as components[0] to
    // add an offset.
    nlohmann::json components = nlohmann::json::array(
        {{{"type", "BoxCollider2D"}, {"size", {s.size.x, s.size.y}}, {"isTrigger", s.trigger}},
         {{"type", "ContactLog"}}});
    // With an empty body, gravityScale is left out too and has no effect.
    if (!s.body.empty())
        components.push_back(
            {{"type", "Rigidbody2D"}, {"bodyType", s.body}, {"gravityScale", s.gravityScale}});
    return {{"name", s.name},
            {"layer", s.layer},
            {"position", {s.pos.x, s.pos.y}},
            {"rotation", s.rotation},
            {"components", components}};
}

GameObject& MakeBox(Engine& e, const BoxDesc& s) {
    return *e.Instantiate(BoxJson(s));
}

}  // namespace physics_test

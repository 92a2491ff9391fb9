#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class GameObject;

/// The game's view of 2D physics. Every call works on the running engine's physics; with
/// no physics installed, casts hit nothing and layer switches do nothing.
namespace Physics2D {

/// What a line cast hit. The pointers stay valid until the end of the frame.
struct RaycastHit2D {
    GameObject* object = nullptr;
    BoxCollider2D* collider = nullptr;
    Vec2 point;          // where the line enters the box; `from` when it starts inside
    float fraction = 0;  // how far along from `from` (0) to `to` (1)
    explicit operator bool() const { return object != nullptr; }
};

/// The first enabled collider (solid or trigger) on a layer in `mask` that the segment
/// from `from` to `to` touches, at the colliders' current positions. Objects that are
/// inactive, not simulated or marked for removal are not seen.
RaycastHit2D Linecast(Vec2 from, Vec2 to, LayerMask mask);

/// Switches contacts (solid and trigger) between layers `a` and `b` off or back on; it
/// lasts for the engine's lifetime, across scene loads. Layers outside 0..31 are logged
/// and ignored.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);

/// Layer number of a name from data/layers.json, or -1.
int NameToLayer(const std::string& name);
const std::string& LayerToName(int layer);
/// The mask of the named layers; unknown names are logged and left out.
LayerMask GetMask(std::initializer_list<std::string> names);

/// World gravity in units per second squared; (0, -9.81) unless set.
Vec2 gravity();
void SetGravity(Vec2 g);

/// One collider as physics sees it, for the debug view.
struct ColliderBox {
    const GameObject* object = nullptr;
    Vec2 center;         // world units
    Vec2 size;           // full width and height, scale applied
    float rotation = 0;  // degrees
    bool isTrigger = false;
};

/// Every enabled collider of every object that takes part in physics, in a fixed order.
std::vector<ColliderBox> Colliders();

}  // namespace Physics2D
}  // namespace engine

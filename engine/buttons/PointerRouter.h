#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class World;

/// Routes mouse and touch pointers to on-screen buttons. A pointer presses the topmost
/// active button whose Image contains it, and stays tied to that button until it lifts,
/// so several fingers hold several buttons at once. A button held by two pointers is
/// released when the last of them lifts. A button anchored to the screen's bottom edge is
/// hit where it is drawn: in the strip below the field when the output shows one.
class PointerRouter {
public:
    static constexpr int64_t kMouse = -1;  // pointer id of the mouse

    /// Pointer `id` went down at `field` (play-field units; below -4 lies the strip, which
    /// is `strip` units high, 0 when there is none). Returns the pressed object.
    GameObject* Down(int64_t id, Vec2 field, float strip = 0);
    void Up(int64_t id);
    /// Lifts every pointer (focus lost).
    void ReleaseAll();
    size_t held() const { return held_.size(); }

private:
    bool HeldByOther(int64_t id, const ObjectRef& obj) const;
    std::map<int64_t, ObjectRef> held_;
};

/// The topmost active, interactable button whose Image, where it is drawn with a strip of
/// `strip` units below the field, contains `field`; or nullptr.
GameObject* ButtonAt(const World& world, Vec2 field, float strip = 0);

}  // namespace engine

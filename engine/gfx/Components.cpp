/*
 * Lists the component types with the engine and gives a field visitor their fields by name. Text
 * changes made through SetText go to the engine's trace, while the main camera is looked up in the
 * world on each call.
 */
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"

namespace engine {

GRUMBO_COMPONENT(SpriteRenderer);
GRUMBO_COMPONENT(Image);
GRUMBO_COMPONENT(Text);
GRUMBO_COMPONENT(Camera);

void SpriteRenderer::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
    v.Field("outline", outline);
}

void Image::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("size", size);
    v.Field("sortingOrder", sortingOrder);
}

void Text::Fields(FieldVisitor& v) {
    // The visitor is given text_ itself, so this path does not run SetText and adds no label entry
    // to the trace.
    v.Field("text", text_);
    v.Field("color", color);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("sortingOrder", sortingOrder);
    v.Field("outline", outline);
}

void Text::SetText(std::string t) {
    // Setting the same text again returns here, so a label refreshed every frame is traced just
    // when it changes.
    if (t == text_) return;
    text_ = std::move(t);
    Engine::Get().trace.Begin("label").Str("name", gameObject().name).Str("text", text_);
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("background", background);
}

Camera* Camera::main() {
    Camera* found = nullptr;
    Engine::Get().world.ForEachWithComponents([&found](GameObject& go) {
        // Once a camera is found the callback does nothing for the objects after it, so the first
        // match in world order wins.
        if (found || go.pendingDestroy() || !go.activeInHierarchy()) return;
        if (auto* c = go.GetComponent<Camera>(); c && c->enabled) found = c;
    });
    return found;
}

}  // namespace engine

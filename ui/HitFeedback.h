#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"

/// Shows a spray hit where it lands: the hit object's sprite flashes white and a small
/// "+POINTS" label rises from it and fades. The labels are a fixed set placed in the scene
/// and used in turn, so a hit creates no object. Enemies call Hit() when a spray shot hits
/// them; it does nothing without a HitFeedback in the scene. A hit that pays also throws a
/// small burst of pixels (HitEffects).
class HitFeedback : public engine::Component, public engine::SceneSingleton<HitFeedback> {
public:
    std::vector<engine::Ref<engine::Text>> popups;  // hidden by alpha 0 when idle
    float popupSeconds = 0.8f;
    float popupRise = 0.5f;  // play-field units over the pop-up's life
    float flashSeconds = 0.15f;
    /// A paying hit throws a burst of pixels in its kind's colour: the kinds by the name
    /// their objects are made with, and their colours as r, g, b triples (white for others).
    std::vector<std::string> burstKinds;
    std::vector<float> burstColours;
    int burstPixels = 8;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    /// Flashes `target`'s sprite and, for `points` above 0, shows "+POINTS" at it.
    static void Hit(engine::GameObject& target, int points);
    /// "+POINTS" rising from a world position, with no flash (a payment, not a hit).
    static void Pop(engine::Vec3 world, int points);
    /// Hit() with the points the game state gained since it held `scoreBefore`.
    static void ShowPaid(engine::GameObject& target, int32_t scoreBefore);
    /// Where a world position is seen in play-field units, through the main camera.
    static engine::Vec2 FieldPosition(engine::Vec3 world);

private:
    struct Flash {
        engine::Ref<engine::SpriteRenderer> sprite;
        float left;
    };
    struct Popup {
        engine::Vec2 from;
        float age = -1;  // below 0: idle
    };
    void Show(engine::GameObject& target, int points);
    void ShowPoints(engine::Vec3 world, int points);
    engine::Color KindColour(const std::string& name) const;
    void StepFlashes(float dt);
    void StepPopups(float dt);

    std::vector<Flash> flashes_;
    std::vector<Popup> state_;
    size_t next_ = 0;
};

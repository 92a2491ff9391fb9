#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"

/// Shows what killed the player: the picture of the thing that touched it, held where it was
/// and outlined for the death's first second (the spawn switch removes the thing itself
/// after 0.6 s; the falling ape, which stays, is outlined itself), and a one-word cause
/// under the player (over it on the bottom floor, where the buttons are) until the next
/// life begins. The picture and the word are one sprite and one label placed in the scene,
/// reused at every death. The DeathWitness on the player calls one of the three entries;
/// without a DeathMark in the scene they do nothing.
class DeathMark : public engine::Component, public engine::SceneSingleton<DeathMark> {
public:
    engine::Ref<engine::SpriteRenderer> ghost;  // hidden by alpha 0 when idle
    engine::Ref<engine::Text> cause;            // hidden by alpha 0 when idle
    float holdSeconds = 1;
    float causeBelow = 0.45f;  // play-field units from the player down to the word
    float causeAbove = 0.8f;   // ... or up to it, when below is under the play field's floor
    engine::Color outline{1, 0.25f, 0.2f, 1};
    /// The word for a killer, by the name its object was made with; "OUCH" for others.
    std::vector<std::string> kinds;
    std::vector<std::string> words;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    /// An enemy touched the player.
    static void KilledBy(const engine::GameObject& killer);
    /// The ape fell on the player.
    static void Crushed();
    /// The countdown reached 0.
    static void TimeUp();

    /// The word shown for a killer made as `name`.
    std::string WordFor(const std::string& name) const;

private:
    void Mark(const engine::GameObject* killer, const std::string& word);
    void HoldPicture(const engine::GameObject& killer);
    void OutlineApe(engine::SpriteRenderer& ape);
    void EndHold();
    void PlaceCause(const std::string& word);

    float held_ = 0;                              // seconds the mark has left
    engine::Ref<engine::SpriteRenderer> marked_;  // the ape, outlined while held
    bool showing_ = false;                        // the word shows until the player lives again
};

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"

/// Three short hints for a player's first game on the device, each at its moment: how to
/// beat the ape at the first tick of the countdown, how to hop once that hint is read (an
/// arrow points at the nearest floor a hop reaches), and what the bees do at the first theft
/// of a flower. Each names the keys, the pad's buttons or the on-screen buttons, whichever
/// the player last pressed, and shows once per device: its preference ("hintSpray",
/// "hintHop", "hintSteal") is set to 1 when it shows. Never in a demo. It only reads the
/// game.
class FirstHints : public engine::Component {
public:
    engine::Ref<engine::Text> label;     // hidden by alpha 0 when idle
    engine::Ref<engine::Image> backing;  // the panel behind the label
    engine::Ref<engine::Image> arrow;    // points down at the floor to hop to
    std::vector<engine::ObjectRef> floors;
    float showSeconds = 4;
    float hopAfter = 1;  // seconds from the end of the first hint to the hop hint

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    enum class Hint { Spray, Hop, Steal };
    /// The hint's text for the way the player plays now.
    static std::string Text(Hint h);
    /// Whether the hint has shown on this device.
    static bool Shown(Hint h);

private:
    void Watch();
    void Show(Hint h);
    void Hide();
    bool AnyFlowerCarried() const;
    /// Where the arrow points: above the nearest floor one hop up, if the player has one.
    bool HopTarget(engine::Vec2& at) const;

    float left_ = 0;         // seconds the shown hint has left
    float sinceSpray_ = -1;  // seconds since the first hint showed; below 0: not yet
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The menu's Quit: ends the game. Its button shows only where the game is played without
/// a touch screen (a phone's game is left by the phone's own buttons).
class QuitButton : public engine::Component {
public:
    engine::ObjectRef button;  // shown and hidden with the device

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void Quit();
};

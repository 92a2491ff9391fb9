#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The main menu's start button: silences the menu music and opens the first level.
class PlayButton : public engine::Component {
public:
    engine::ObjectRef mainSound;  // the object whose audio player plays the menu music

    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    /// The button's action: the menu music's player is switched off, then scene 1 loads.
    void Play();
};

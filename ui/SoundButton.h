#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// The sound on/off button: toggles the setting and shows it on the image of the scene
/// object "ButtonSound".
class SoundButton : public engine::Component {
public:
    /// Index 0 is shown while the sound is on, index 1 while it is off.
    std::vector<std::string> sprites;

    void Awake() override;
    void Update() override { ShowState(); }
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    /// The button's action: toggles the setting, then shows it.
    void ChangeSound();
    /// Show the state 0.2 s from now.
    engine::Routine DelaySetSound();
    engine::Routine ChangeText();

private:
    void ShowState();
};

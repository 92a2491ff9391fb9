#pragma once
#include <string>

#include "engine/core/Component.h"

/// A settings button that turns a preference on and off (1 and 0) and shows its state on
/// the label below it: "CAPTION ON" or "CAPTION OFF". With `sound` set it shows the sound
/// setting instead, which its row turns by pressing the sound button of the scene, so the
/// setting and that button keep in step.
class PrefToggle : public engine::Component {
public:
    std::string key;      // the preference
    std::string caption;  // what the label calls it
    int fallback = 0;     // the value while the preference is absent
    bool sound = false;

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    /// Turns the preference (not the sound setting).
    void Toggle();
    bool On() const;
};

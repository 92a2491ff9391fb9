#pragma once
#include <string>

#include "engine/core/Component.h"

/// Writes a text setting of data/settings.json (a game's title) into the label on its
/// object when the object awakes.
class SettingText : public engine::Component {
public:
    std::string key;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

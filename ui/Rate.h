#pragma once
#include <string>

#include "engine/core/Component.h"

/// The rate button: opens the game's own store page.
class Rate : public engine::Component {
public:
    std::string linkStore;  // the setting "linkStore" unless the scene gives one

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void clickButtonRate();
};

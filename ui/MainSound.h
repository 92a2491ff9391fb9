#pragma once
#include "engine/core/Component.h"

/// Switches the main menu's own music player on or off from the stored sound setting.
class MainSound : public engine::Component {
public:
    int sound = 0;         // the "sound" preference as read at start
    int notFirstTime = 0;  // the "NotFirst" preference as read at start

    void Awake() override;
    void Actions(engine::ActionVisitor& v) override;

    /// Button action: the music player gets the opposite of the state chosen at start.
    void ChangeSource();
};

#pragma once
#include "engine/core/Component.h"

/// Keeps the menu music in step with the sound button: when the setting changes while the
/// menu is shown, the music player on this object is switched on or off to match.
class MenuMusicSwitch : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    int seen_ = 0;  // the setting as last seen
};

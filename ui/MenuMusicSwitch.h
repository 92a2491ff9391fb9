#pragma once
#include "engine/core/Component.h"

/// Keeps the menu music in step with the sound settings while the menu is shown: when the
/// on/off setting changes, the music player on this object is switched on or off to match,
/// and its volume is its own volume times the music volume, from the first frame on.
class MenuMusicSwitch : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    void FollowVolume();
    int seen_ = 0;         // the setting as last seen
    float ownVolume_ = 1;  // the player's volume as the scene gave it
};

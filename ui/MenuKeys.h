#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The menu's back button: it closes the panel of other games when that is open, else it
/// quits the app (Android's back button). Escape and the pad's B close the panel too, but
/// never quit. The menu is never paused: a pause that a level left behind (the player
/// went away while an advertisement led here) ends when the menu is made.
class MenuKeys : public engine::Component {
public:
    engine::ObjectRef moreGames;  // the object with the CameraController

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

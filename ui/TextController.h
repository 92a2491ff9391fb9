#pragma once
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

/// A scene singleton of the HUD's text objects; it claims the instance on its first frame.
class TextController : public engine::Component, public engine::SceneSingleton<TextController> {
public:
    void Start() override { ClaimInstance(this); }
};

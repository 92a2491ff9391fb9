#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

/// The settings panel over the main menu or the pause panel: shown by its button, closed by
/// its Back button, Escape, the back button or the pad's B. While it shows, and in the frame
/// it closes, the keys of the menu and of the pause belong to it.
class SettingsPanel : public engine::Component, public engine::SceneSingleton<SettingsPanel> {
public:
    void Awake() override;
    void Update() override;
    void Actions(engine::ActionVisitor& v) override;

    void Open();
    void Close();
    /// Whether the panel has the keys: shown, or closed in this frame.
    static bool HasKeys();

private:
    uint64_t closedFrame_ = 0;
    bool closed_ = false;
};

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// A settings panel over the main menu or the pause panel (the settings, the keys): shown by
/// its button, closed by its Back button, Escape, the back button or the pad's B. While a
/// panel shows, and in the frame after it closes, the keys of the menu and of the pause
/// belong to it; while its `inner` panel shows, that one has them.
class SettingsPanel : public engine::Component {
public:
    engine::ObjectRef inner;

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void Close();
    /// Whether a panel has the keys: one shows, or one closed this frame or the last.
    static bool HasKeys();

private:
    static void Hold();
};

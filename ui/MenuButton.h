#pragma once
#include "engine/core/Component.h"

/// The pause panel's menu button: the level is given up and a new game waits in the menu.
class MenuButton : public engine::Component {
public:
    void Actions(engine::ActionVisitor& v) override;

    /// The button's action: normal speed, the spawn switch on, a new game's state at level
    /// 1, then the main menu. The level flow's routines are stopped first, so none of them
    /// acts in the menu, and the live enemy counts are cleared as the frame ends, so the
    /// next game starts with none.
    void LoadMenu();

private:
    engine::Routine ClearLiveCounts();
};

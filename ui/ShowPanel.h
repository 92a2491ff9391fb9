#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// A button that shows a panel of the scene (the menu's list of other games).
class ShowPanel : public engine::Component {
public:
    engine::ObjectRef panel;

    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void Show();
};

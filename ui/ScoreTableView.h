#pragma once
#include "engine/core/Component.h"

/// Shows the table of best games on the label of its object, a row a line, or a line saying
/// there are none yet.
class ScoreTableView : public engine::Component {
public:
    void Update() override;
};

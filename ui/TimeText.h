#pragma once
#include "engine/core/Component.h"

/// Marks a HUD label object; the HUD writes the label, this component does nothing itself.
class TimeText : public engine::Component {};

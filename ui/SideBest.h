#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

/// Keeps the label on its object showing the stored best score in seven digits, as the HUD
/// writes scores.
class SideBest : public engine::Component {
public:
    void Update() override;

    /// `value` zero-padded to seven digits (held within 0 and 9999999).
    static std::string SevenDigits(int32_t value);
};

#include "ui/SideBest.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"

GRUMBO_COMPONENT(SideBest);

namespace {

constexpr size_t kDigits = 7;
constexpr int32_t kMost = 9999999;

}  // namespace

std::string SideBest::SevenDigits(int32_t value) {
    std::string digits = std::to_string(std::clamp(value, 0, kMost));
    digits.insert(0, kDigits - digits.size(), '0');
    return digits;
}

void SideBest::Update() {
    if (auto* label = GetComponent<engine::Text>())
        label->SetText(SevenDigits(engine::Engine::Get().prefs.GetInt("TopScore", 0)));
}

#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine::ads {

/// The house interstitial's page: its close button and the Escape key close it.
class HouseAdPanel : public Component {
public:
    std::function<void()> onClose;  // set by the client that opened the page

    void Update() override;
    void Actions(ActionVisitor& v) override;
    void Close();
};

}  // namespace engine::ads

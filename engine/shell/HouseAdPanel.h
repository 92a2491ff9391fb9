#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ads {

/// The house interstitial's page: its close button and the Escape key close it; a tap on
/// a game's card opens that game's store page.
class HouseAdPanel : public Component {
public:
    std::function<void()> onClose;   // set by the view that put up the page
    std::vector<std::string> links;  // the store pages of the cards, in order

    void Update() override;
    void Actions(ActionVisitor& v) override;
    void Close();
    /// Opens the store page of card `index` (0-based) with the platform's URL opener; a
    /// headless run only logs it.
    void OpenGame(size_t index) const;
};

}  // namespace engine::ads

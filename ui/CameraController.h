#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The menu's other games: the store pages of three of them, the developer's page, and
/// the panel that lists them.
class CameraController : public engine::Component {
public:
    // Each is the matching setting unless the scene gives one.
    std::string linkSPR1, linkSPR2, linkSPR3;
    std::string linkDeveloper;  // the setting "linkDeveloper"
    engine::ObjectRef moreGamePanel;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void clickPR1() { Open("clickPR1", linkSPR1); }
    void clickPR2() { Open("clickPR2", linkSPR2); }
    void clickPR3() { Open("clickPR3", linkSPR3); }
    /// Opens the developer's page of the store.
    void ShowMoreGame() { Open("ShowMoreGame", linkDeveloper); }
    /// Hides the panel (the scene shows it).
    void CloseMoreGame();

private:
    static void Open(const char* what, const std::string& url);
};

/*
 * Connects the menu's actions to web links and to a panel. Awake fills the links that are still
 * empty from the game's settings; each click then hands its link to the device and writes a menu
 * event.
 */
#include "ui/CameraController.h"

#include "engine/ads/Settings.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(CameraController);

void CameraController::Awake() {
    const engine::Data& data = engine::GameData();
    // Takes the link by reference to write the member itself, and looks up the setting only when
    // the link is empty.
    auto fill = [&data](std::string& link, const char* key) {
        if (link.empty()) link = engine::ads::Setting(data, key);
    };
    fill(linkSPR1, "linkSPR1");
    fill(linkSPR2, "linkSPR2");
    fill(linkSPR3, "linkSPR3");
    fill(linkDeveloper, "linkDeveloper");
}

void CameraController::Fields(engine::FieldVisitor& v) {
    v.Field("linkSPR1", linkSPR1);
    v.Field("linkSPR2", linkSPR2);
    v.Field("linkSPR3", linkSPR3);
    v.Field("linkDeveloper", linkDeveloper);
    v.Field("moreGamePanel", moreGamePanel);
}

void CameraController::Actions(engine::ActionVisitor& v) {
    // These callbacks capture this, so they must not be called after the component is gone.
    v.Action("clickPR1", [this] { clickPR1(); });
    v.Action("clickPR2", [this] { clickPR2(); });
    v.Action("clickPR3", [this] { clickPR3(); });
    v.Action("ShowMoreGame", [this] { ShowMoreGame(); });
    v.Action("CloseMoreGame", [this] { CloseMoreGame(); });
}

void CameraController::CloseMoreGame() {
    if (engine::GameObject* panel = moreGamePanel.get()) panel->SetActive(false);
    // Written even when no panel is set.
    WriteMenuEvent("CloseMoreGame");
}

void CameraController::Open(const char* what, const std::string& url) {
    engine::Device::Get().OpenURL(url);
    // Records the link that was asked for, not that a page opened.
    WriteMenuEvent(what, url);
}

#include "ui/Share.h"

#include "engine/ads/Settings.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(Share);

namespace {
constexpr float kNoticeSeconds = 2;
}  // namespace

void Share::Awake() {
    const engine::Data& data = engine::GameData();
    if (subject.empty()) subject = engine::ads::Setting(data, "subject");
    if (linkStore.empty()) linkStore = engine::ads::Setting(data, "linkStore");
}

void Share::Fields(engine::FieldVisitor& v) {
    v.Field("subject", subject);
    v.Field("linkStore", linkStore);
    v.Field("notice", notice);
}

void Share::Actions(engine::ActionVisitor& v) {
    v.Action("OnAndroidTextSharingClick", [this] { OnAndroidTextSharingClick(); });
}

void Share::OnAndroidTextSharingClick() {
    StartRoutine(ShareAndroidText());
    WriteMenuEvent("OnAndroidTextSharingClick");
}

engine::Routine Share::ShareAndroidText() {
    co_await engine::EndOfFrame{};
    // On Android the device builds the plain-text intent (subject, then the link as its
    // text) and hands it to the chooser titled "Share Via"; elsewhere it copies both.
    if (engine::Device::Get().ShareText(subject, linkStore)) StartRoutine(ShowNotice());
}

engine::Routine Share::ShowNotice() {
    engine::GameObject* shown = notice.get();
    if (!shown) co_return;
    shown->SetActive(true);
    co_await engine::Wait{kNoticeSeconds};
    if (engine::GameObject* still = notice.get()) still->SetActive(false);
}

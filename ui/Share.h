#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The share button: offers the game's title and store link to the player's other apps,
/// through the system's share sheet on Android and the clipboard on the desktop.
class Share : public engine::Component {
public:
    std::string subject;    // the setting "subject" unless the scene gives one
    std::string linkStore;  // the setting "linkStore" unless the scene gives one
    /// Shown for a moment when the link went to the clipboard instead of a share sheet.
    engine::ObjectRef notice;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void OnAndroidTextSharingClick();
    /// The share routine: at the end of the frame the text goes to the device.
    engine::Routine ShareAndroidText();

private:
    engine::Routine ShowNotice();
};

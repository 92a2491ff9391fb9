#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// A level's pause by key, gamepad and device: Escape, P, the back button and the pad's
/// Start pause the level and resume it from the pause panel (the pad's B resumes too);
/// losing focus or going to the background pauses it, and coming back does not resume.
/// While an interstitial is on the screen it does nothing.
class PauseKeys : public engine::Component {
public:
    engine::ObjectRef pauseButton;  // the object with the PauseButton
    engine::ObjectRef resume;       // the object with the pause panel's Resume

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    /// Why the level should pause this frame, or nullptr.
    static const char* PauseReason();
};

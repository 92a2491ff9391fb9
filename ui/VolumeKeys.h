#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

/// The volume keys, in the menu and in play: - and + step the effects volume, [ and ] the
/// music volume, by `step` percent. Each change shows a `notice` ("MUSIC 70") at `at` for
/// `showSeconds`, counted in frames so that it also goes while the game is paused. The
/// notice is made on the first change in a scene, so a game played without these keys
/// has no more objects than before.
class VolumeKeys : public engine::Component {
public:
    engine::TemplateRef notice;
    engine::Vec3 at;
    int step = 10;
    float showSeconds = 1.5f;

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine ShowNotice(std::string text);
    engine::ObjectRef shown_;        // the notice of this scene, once made
    engine::RoutineId showing_ = 0;  // 0: none
};

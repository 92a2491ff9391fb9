#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// A hive hanging beside the ape: it gives a short sideways wobble when the level starts
/// and after every board reset, and drops under gravity once the level is won. Its body
/// holds it in place until then. The two hives differ only in their wobble's side and
/// delay.
class SwingingHive : public engine::Component {
public:
    engine::Vec3 firstPos;   // rest position
    engine::Vec3 secondPos;  // wobble position, beside the rest position

    void Start() override;

    /// Takes the current position as the rest position and wobbles again.
    void SwingReplay();
    /// Drops the hive shortly after; repeated calls change nothing more.
    void FallDown();

    engine::Routine Swing();
    engine::Routine FallDownCor();

protected:
    SwingingHive(float offset, float firstWait) : offset_(offset), firstWait_(firstWait) {}

private:
    const float offset_;     // sideways offset of the wobble position
    const float firstWait_;  // seconds before the wobble starts
};

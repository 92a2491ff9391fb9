/*
 * Switches the music when the pose turns low or recovers, with oneShot3 and oneShot4 making each
 * switch happen once.
 */
#include "ape/KingGrumboController.h"
#include "services/BackGroundSound.h"

void KingGrumboController::UpdateMusic() {
    const bool low = spriteCurr == kLow || spriteCurr == kLowest;
    if (low && !oneShot3) {
        oneShot4 = false;
        ChangeWarningMusic();
    } else if (!low && oneShot3 && !oneShot4) {
        oneShot3 = false;
        ChangeNormalMusic();
    }
}

void KingGrumboController::WinSound() {
    // With oneShot3 clear, UpdateMusic leaves the win music alone as long as the pose is not low.
    oneShot3 = false;
    oneShot4 = false;
    sounds::ChangeMusic("win");
}

void KingGrumboController::ChangeWarningMusic() {
    oneShot3 = true;
    sounds::ChangeMusic("grumbopreparefall");
}

void KingGrumboController::ChangeNormalMusic() {
    oneShot4 = true;
    sounds::ChangeMusic(BackGroundSound::LevelMusic());
}

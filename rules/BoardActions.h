#pragma once

/// The actions that reach every participant of a level's board at once: the player, the
/// ape, the hives, the countdown, the HUD and the spawn switch. Each one calls whatever is
/// in the scene, in a fixed order; a participant that is missing is skipped. New
/// participants join here.
namespace BoardActions {

/// After a lost life: the player and the ape back to their start, a full countdown, the
/// swinging hives wobble again, the HUD refreshes and spawning resumes. The power-up is not
/// among them: once dropped, it stays gone for the rest of the scene.
void ResetBoard();

/// The level is won and the ape stays: the player is the winner, the third hive and the
/// swinging hives drop, the countdown stops, the end-of-level tally is asked for and
/// spawning stops.
void WinLevelApeStays();

/// One round of the beaten ape's climb away: the player is the winner, the swinging hives
/// drop, the countdown stops, the end-of-level tally is asked for and spawning stops.
/// Every round repeats all of it.
void WinLevelApeRunsAway();

/// No spawner releases anything and every live enemy and coconut removes itself.
void StopSpawning();

}  // namespace BoardActions

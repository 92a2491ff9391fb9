#pragma once

namespace engine {

/// Hands the heap's free pages back to the system. Called when a scene is built and when
/// the data is read: the trees they were made from are gone, and without this their pages
/// would stay resident and the game's later needs would come on top of them.
void ReturnFreeMemory();

}  // namespace engine

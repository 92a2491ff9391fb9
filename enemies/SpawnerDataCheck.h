#pragma once

namespace engine {
class Data;
}

/// At start-up every flyer spawner of every scene checks the templates it makes against
/// that scene's paths, as it does when its scene is built: a damaged flyer template or a
/// path too short stops the game before its first frame, not when a later level loads.
class SpawnerDataCheck {
public:
    /// Throws DataError naming the file on the first fault.
    static void Run(const engine::Data& data);
};

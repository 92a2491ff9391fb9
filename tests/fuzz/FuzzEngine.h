#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/shell/Runner.h"

namespace fuzzing {

/// One headless engine for the whole fuzzing process, over the game's data and with its
/// systems, writing no trace and no store. Built on first use: reading the data is slow.
inline engine::Engine& SharedEngine() {
    static std::unique_ptr<engine::Engine> e = [] {
        engine::EngineOptions o;
        o.headless = true;
        o.assets = engine::AssetFolder();
        o.logToStderr = false;
        auto made = std::make_unique<engine::Engine>(o);
        engine::InstallSystems(*made);
        return made;
    }();
    return *e;
}

/// Removes every object an input left behind and the class-level game state it set, so
/// each input starts from the same empty world.
inline void ClearWorld(engine::Engine& e) {
    constexpr int kEmptyScene = 999;
    e.world.ForEach([&](engine::GameObject& go) { e.Destroy(go); });
    e.data.PutScene(kEmptyScene, R"({"objects": []})", "empty");
    e.LoadSceneNow(kEmptyScene);
    engine::StaticState::ResetAll();
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing

// A scene file's text: read as the folder's scenes are (with its included parts), then
// built and awoken. A fault must be the game's DataError, nothing else.
#include "FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kScene = 77;
    engine::Engine& e = fuzzing::SharedEngine();
    try {
        e.data.PutScene(kScene, fuzzing::Text(data, size), "scene77.json");
        e.LoadSceneNow(kScene);
    } catch (const engine::DataError&) {
    }
    fuzzing::ClearWorld(e);
    return 0;
}

// An input script's text, parsed and applied at every frame it names, in an empty world
// (so its button presses meet no object).
#include "FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& e = fuzzing::SharedEngine();
    engine::InputScript script;
    std::string error;
    if (!script.Parse(fuzzing::Text(data, size), "f.txt", error)) return 0;
    engine::Input input;
    for (const auto& ev : script.events()) {
        input.BeginFrame();
        script.Apply(ev.frame, input);
    }
    fuzzing::ClearWorld(e);
    return 0;
}

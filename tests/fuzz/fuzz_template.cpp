// A template file's text, instantiated as the game instantiates its templates.
#include "FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& e = fuzzing::SharedEngine();
    try {
        e.data.PutTemplate("Fuzzed", fuzzing::Text(data, size));
        e.Instantiate(engine::TemplateRef{"Fuzzed"}, {1, 2, 0});
    } catch (const engine::DataError&) {
    }
    fuzzing::ClearWorld(e);
    return 0;
}

// An animation state machine file's text.
#include <nlohmann/json.hpp>

#include "engine/anim/StateMachine.h"
#include "engine/core/Data.h"

// Malformed text may end in DataError, which counts as a normal run; an exception of another type
// escapes and stops the fuzzer as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const std::string text(reinterpret_cast<const char*>(data), size);
        engine::anim::ParseStateMachine(engine::ParseJsonText(text, "Fuzzed.json"), "Fuzzed",
                                        "Fuzzed.json");
    } catch (const engine::DataError&) {
    }
    return 0;
}

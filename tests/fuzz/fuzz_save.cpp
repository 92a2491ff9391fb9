// The save file's bytes. What reads back must write back to a stream that reads back the
// same record.
#include <cstdlib>

#include "services/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto record =
        PlayerData::FromNrbf(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!record) return 0;
    auto again = PlayerData::FromNrbf(record->ToNrbf(), error);
    if (!again || !(*again == *record)) std::abort();
    return 0;
}

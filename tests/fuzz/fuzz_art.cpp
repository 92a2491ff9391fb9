// An art file's text, with its sprites and glyphs.
#include "engine/core/Data.h"
#include "engine/gfx/Art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, engine::ArtImage> sprites;
    engine::ArtFont font;
    try {
        engine::ParseArt(std::string(reinterpret_cast<const char*>(data), size), "f.art", "f", {},
                         sprites, &font);
    } catch (const engine::DataError&) {
    }
    return 0;
}

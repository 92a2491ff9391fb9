#include <gtest/gtest.h>

#include "engine/core/Data.h"
#include "engine/core/DataCheck.h"
#include "engine/gfx/Art.h"

namespace {

// A misspelt sprite name only shows as a missing picture, so check every name the game's
// scenes and templates give against the art library.
TEST(ShippedSprites, EverySpriteNamedInScenesAndTemplatesExists) {
    engine::Data data;
    data.Open(GRUMBO_DATA_DIR);
    engine::ArtLibrary art;
    art.Load(GRUMBO_DATA_DIR);
    struct Field {
        const char* type;
        const char* field;
    };
    int named = 0;
    for (const Field f : {Field{"SpriteRenderer", "sprite"}, Field{"Image", "sprite"},
                          Field{"PlayerController", "sprite"}, Field{"PlayerController", "sprite2"},
                          Field{"KingGrumboController", "sprite"}, Field{"SoundButton", "sprites"}})
        engine::ForEachComponentField(
            data, f.type, f.field, [&](const std::string& name, const std::string& file) {
                if (name.empty()) return;
                ++named;
                EXPECT_NE(art.Find(name), nullptr)
                    << file << ": " << f.type << "." << f.field << " names \"" << name << "\"";
            });
    EXPECT_GT(named, 50);  // the walk reached the level scenes' sprites
}

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Data.h"

namespace {

// A windowed run keeps its scenes packed once the first is built, and builds every later
// scene from the unpacked copy. A lossy round trip (a float read back as an integer, an
// unsigned as signed, a key lost) would change what gets built, so each shipped scene must
// unpack to exactly the text it was read as, whichever scene was asked for before it.
TEST(CompactScenes, EveryShippedSceneUnpacksToTheTreeItWasReadAs) {
    engine::Data data;
    data.Open(GRUMBO_DATA_DIR, 1);
    const std::string first = data.Scene(1)->dump();
    data.Compact();
    data.ReadRest();  // the other scenes are packed as they are read

    engine::Data plain;
    plain.Open(GRUMBO_DATA_DIR);
    std::map<int, std::string> expected;
    for (int n = 0; n < 64; ++n)
        if (const nlohmann::json* s = plain.Scene(n)) expected[n] = s->dump();
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(first, expected.at(1));

    for (int pass = 0; pass < 2; ++pass)  // the second pass unpacks each again, after another
        for (auto& [n, text] : expected) {
            const nlohmann::json* s = data.Scene(n);
            ASSERT_NE(s, nullptr) << "scene " << n;
            EXPECT_EQ(s->dump(), text) << "scene " << n;
        }
    EXPECT_EQ(data.Scene(63), nullptr);
}

// A scene put in after packing (tools, fuzzers) replaces the packed one.
TEST(CompactScenes, APutSceneReplacesThePackedOne) {
    engine::Data data;
    data.Open(GRUMBO_DATA_DIR, 1);
    data.Compact();
    ASSERT_NE(data.Scene(1), nullptr);  // unpacked now
    data.PutScene(1, R"({"objects": [{"name": "Only"}]})", "scene1.json");
    const nlohmann::json* s = data.Scene(1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->at("objects").size(), 1u);
    EXPECT_EQ(s->at("objects")[0].at("name"), "Only");
}

}  // namespace

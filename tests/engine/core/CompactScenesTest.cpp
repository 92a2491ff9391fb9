#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Data.h"
#include "engine/core/DataCheck.h"

namespace {

// Every object description of scene `n`, as text, in the order a build meets them.
std::vector<std::string> ObjectsOf(const engine::Data& data, int n) {
    std::vector<std::string> objects;
    data.ForEachObject(n, [&](const nlohmann::json& o) { objects.push_back(o.dump()); });
    return objects;
}

// A windowed run keeps its scenes packed once the first is built (each shared part once)
// and builds every later scene from what it unpacks. A lossy round trip (a float read back
// as an integer, an unsigned as signed, a key lost) or a part out of place would change
// what gets built, so each shipped scene must give exactly the objects it was read as, in
// their order, the first scene (packed after it was read) and the others alike.
TEST(CompactScenes, EveryShippedSceneGivesTheObjectsItWasReadAs) {
    engine::Data data;
    data.Open(GRUMBO_DATA_DIR, 1);
    const std::vector<std::string> first = ObjectsOf(data, 1);
    data.Compact();
    data.ReadRest();  // the other scenes are packed as they are read

    engine::Data plain;
    plain.Open(GRUMBO_DATA_DIR);
    ASSERT_GE(plain.SceneNumbers().size(), 2u);
    EXPECT_EQ(data.SceneNumbers(), plain.SceneNumbers());
    EXPECT_EQ(first, ObjectsOf(plain, 1));
    for (int n : plain.SceneNumbers()) {
        const std::vector<std::string> expected = ObjectsOf(plain, n);
        EXPECT_FALSE(expected.empty()) << "scene " << n;
        EXPECT_EQ(ObjectsOf(data, n), expected) << "scene " << n;
    }
    EXPECT_FALSE(data.ForEachObject(63, [](const nlohmann::json&) {}));
}

// What the start-up checks ask of each scene (every clip, sprite and state machine named)
// comes from what was gathered as the scene was packed, never from unpacking it: a value
// lost or out of order there would let a bad name through or report another fault first.
TEST(CompactScenes, TheChecksFindInPackedScenesWhatTheTreesGive) {
    engine::Data data;
    data.Open(GRUMBO_DATA_DIR, 1);
    data.Compact();
    data.ReadRest();
    engine::Data plain;
    plain.Open(GRUMBO_DATA_DIR);
    const std::pair<std::string, std::string> asked[] = {{engine::kAnyComponent, "clip"},
                                                         {engine::kAnyComponent, "sprite"},
                                                         {"Animator", "controller"},
                                                         {"SpriteRenderer", "sprite"}};
    for (const auto& [type, field] : asked) {
        size_t found = 0;
        for (int n : plain.SceneNumbers()) {
            std::vector<std::string> packed, tree;
            data.ForEachSceneField(n, type, field,
                                   [&](const std::string& v) { packed.push_back(v); });
            plain.ForEachSceneField(n, type, field,
                                    [&](const std::string& v) { tree.push_back(v); });
            EXPECT_EQ(packed, tree) << type << " " << field << " in scene " << n;
            found += tree.size();
        }
        EXPECT_GT(found, 0u) << type << " " << field;
    }
}

// A component's values, its overrides' and its children's, in the order a walk meets them.
TEST(CompactScenes, ComponentFieldsGivesEachValueOfAFieldInWalkOrder) {
    const auto tree = nlohmann::json::parse(R"([
        {"components": [{"type": "A", "clip": "one", "other": "x"},
                        {"type": "B", "clip": ["two", 3, "three"]}],
         "override": {"A": {"clip": "four"}, "C": {"clip": "five"}},
         "children": [{"components": [{"type": "A", "clip": "six"}]}]},
        {"type": 7, "clip": "not a component's"}
    ])");
    const engine::ComponentFields fields(tree);
    auto values = [&](const std::string& type) {
        std::vector<std::string> out;
        fields.ForEach(type, "clip", [&](const std::string& v) { out.push_back(v); });
        return out;
    };
    EXPECT_EQ(values(engine::kAnyComponent),
              (std::vector<std::string>{"four", "five", "six", "one", "two", "three"}));
    EXPECT_EQ(values("A"), (std::vector<std::string>{"four", "six", "one"}));
    EXPECT_EQ(values("C"), (std::vector<std::string>{"five"}));
}

// A scene put in after packing (tools, fuzzers) replaces the packed one, and a scene
// without objects is refused when it is built, packed or not.
TEST(CompactScenes, APutSceneReplacesThePackedOne) {
    engine::Data data;
    data.Open(GRUMBO_DATA_DIR, 1);
    data.Compact();
    data.PutScene(1, R"({"objects": [{"name": "Only"}]})", "scene1.json");
    EXPECT_EQ(ObjectsOf(data, 1), (std::vector<std::string>{R"({"name":"Only"})"}));
    data.PutScene(2, R"({"things": []})", "scene2.json");
    EXPECT_THROW(ObjectsOf(data, 2), engine::DataError);
    data.Compact();
    EXPECT_EQ(ObjectsOf(data, 1), (std::vector<std::string>{R"({"name":"Only"})"}));
    EXPECT_THROW(ObjectsOf(data, 2), engine::DataError);
    EXPECT_THROW(data.ForEachSceneField(2, engine::kAnyComponent, "clip", [](auto&) {}),
                 engine::DataError);
}

}  // namespace

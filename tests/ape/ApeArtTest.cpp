/*
 * Checks the game's art against its scene parts. SpritesOf gathers sprite names from a part's
 * JSON, and each test looks them up in an ArtLibrary loaded from the same data folder, so a
 * missing image or an ill-fitting pose is reported by its sprite name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/gfx/Art.h"
#include "support/TestEngine.h"

namespace {

// A malformed file makes parse throw, which fails the calling test.
nlohmann::json Part(const std::string& name) {
    return nlohmann::json::parse(testing_support::ReadFile(std::filesystem::path(GRUMBO_DATA_DIR) /
                                                           "scenes" / "parts" / (name + ".json")));
}

// Every sprite named by the components of a part's objects, with the object's name.
std::vector<std::pair<std::string, std::string>> SpritesOf(const nlohmann::json& part) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& object : part.at("objects"))
        for (const auto& c : object.at("components")) {
            // A component may name one sprite or a list. contains is asked first because
            // operator[] on a const object needs an existing key.
            if (c.contains("sprite") && c["sprite"].is_string())
                out.emplace_back(object["name"], c["sprite"]);
            if (c.contains("sprite") && c["sprite"].is_array())
                for (const auto& s : c["sprite"]) out.emplace_back(object["name"], s);
        }
    return out;
}

TEST(ApeArt, EverySpriteTheApeAndTheHivesShowIsInTheArt) {
    engine::ArtLibrary art;
    art.Load(GRUMBO_DATA_DIR);
    for (const char* part : {"ape", "hives", "hive3"})
        for (const auto& [object, sprite] : SpritesOf(Part(part)))
            EXPECT_NE(art.Find(sprite), nullptr) << object << " shows " << sprite;
}

TEST(ApeArt, TheTwelvePosesShareOneSizeAndPivot) {
    engine::ArtLibrary art;
    art.Load(GRUMBO_DATA_DIR);
    const auto poses = SpritesOf(Part("ape"));
    // An ASSERT, since poses[1] is indexed next. Entry 0 is left out of the comparison and entry 1
    // is the reference for the rest.
    ASSERT_EQ(poses.size(), 13u);  // the renderer's first image and the twelve poses
    const engine::ArtImage* first = art.Find(poses[1].second);
    ASSERT_NE(first, nullptr);
    for (size_t i = 2; i < poses.size(); ++i) {
        const engine::ArtImage* pose = art.Find(poses[i].second);
        ASSERT_NE(pose, nullptr) << poses[i].second;
        EXPECT_EQ(pose->width, first->width) << poses[i].second;
        EXPECT_EQ(pose->height, first->height) << poses[i].second;
        EXPECT_EQ(pose->pivotX, first->pivotX) << poses[i].second;
        EXPECT_EQ(pose->pivotY, first->pivotY) << poses[i].second;
    }
}

}  // namespace

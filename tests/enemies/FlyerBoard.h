#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

namespace enemies_test {

using nlohmann::json;

/// A level board of the game's own data built inline: the score manager, the spawn switch
/// and the scene bookkeeping, and one straight path "Line" of 60 points half a unit apart
/// along y = 0 from x = -10, so waypoint i is at x = -10 + i/2. Flyers made here name
/// "Line" for every path ID.
class FlyerBoard {
public:
    testing_support::TestEngine e;

    FlyerBoard() {
        Make({{"name", "ScoreManager"}, {"components", {{{"type", "ScoreManager"}}}}});
        Make({{"name", "TotalSpawner"}, {"components", {{{"type", "TotalSpawner"}}}}});
        json voices = json::array();
        for (const char* name : {"beedie", "dropflower", "beechangecolor", "beeslice"})
            voices.push_back(
                {{"name", std::string("Sound_") + name},
                 {"components",
                  {{{"type", "Sound"}, {"name", name}, {"clip", name}, {"loop", false}}}}});
        Make({{"name", "BackGroundSound"},
              {"components", {{{"type", "BackGroundSound"}}}},
              {"children", voices}});
        Make({{"name", "GameManager"},
              {"components", {{{"type", "GameManagerController"}, {"scenesNumber", 1}}}}});
        json points = json::array();
        for (int i = 0; i < 60; ++i) {
            points.push_back(-10 + i * 0.5);
            points.push_back(0);
        }
        Make(
            {{"name", "Line"}, {"components", {{{"type", "PathController"}}}}, {"points", points}});
        e.Frames(1);
    }

    engine::GameObject& Make(const json& desc) { return *e->Instantiate(desc); }

    static json Paths(int n) {
        json list = json::array();
        for (int i = 0; i < n; ++i) list.push_back("Line");
        return list;
    }

    /// A flyer of class `type` at `at` on the "Flyer" layer with a trigger box; `fields`
    /// are its component's fields (PathToFollow is added).
    engine::GameObject& Flyer(const std::string& type, engine::Vec2 at,
                              json fields = json::object(), const std::string& tag = "Enermy") {
        fields["type"] = type;
        fields["PathToFollow"] = Paths(69);
        return Make({{"name", type},
                     {"tag", tag},
                     {"layer", "Flyer"},
                     {"position", {at.x, at.y}},
                     {"components",
                      {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                       {{"type", "BoxCollider2D"}, {"size", {0.36, 0.3}}, {"isTrigger", true}},
                       fields}}});
    }

    /// A spray stand-in: a trigger box tagged `tag` ("Bullet" or "BigBullet") at `at`.
    engine::GameObject& Shot(engine::Vec2 at, const std::string& tag = "Bullet") {
        return Make({{"name", tag},
                     {"tag", tag},
                     {"layer", "Bullet"},
                     {"position", {at.x, at.y}},
                     {"components",
                      {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                       {{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}, {"isTrigger", true}}}}});
    }

    /// A garden flower with `flowerID` at `at`, standing on nothing.
    engine::GameObject& Flower(int id, engine::Vec2 at) {
        return Make({{"name", "Flower" + std::to_string(id)},
                     {"tag", "flower"},
                     {"layer", id == 0 ? 9 : 12 + id},
                     {"position", {at.x, at.y}},
                     {"components",
                      {{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"gravityScale", 0}},
                       {{"type", "BoxCollider2D"}, {"size", {0.34, 0.3}}, {"isTrigger", true}},
                       {{"type", "FlowerController"}, {"flowerID", id}}}}});
    }

    /// How often the sound registry was asked to play `name`.
    int Plays(const std::string& name) {
        int n = 0;
        for (auto& ev : e.Events("play")) n += ev["name"] == name;
        return n;
    }
};

}  // namespace enemies_test

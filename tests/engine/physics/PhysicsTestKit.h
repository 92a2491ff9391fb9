#pragma once
// Boxes, a contact recorder and an engine on the physics fixture folder, shared by the
// physics tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestEngine.h"

namespace physics_test {

inline const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/physics";

enum class Kind : char { Trigger = 'T', Collision = 'C' };

/// One contact begin as one side heard it.
struct Heard {
    uint64_t frame;
    std::string self, other;
    Kind kind;
};

/// Records every contact begin its object hears; optionally removes its own object when
/// it hears one.
class ContactLog : public engine::Component {
public:
    static std::vector<Heard>& All();
    bool destroySelf = false;

    void OnTriggerEnter2D(engine::GameObject& other) override { Hear(other, Kind::Trigger); }
    void OnCollisionEnter2D(engine::GameObject& other) override { Hear(other, Kind::Collision); }
    void Fields(engine::FieldVisitor& v) override { v.Field("destroySelf", destroySelf); }

private:
    void Hear(engine::GameObject& other, Kind kind);
};

/// The frames in which `self` heard a begin of `kind` with `other`.
std::vector<uint64_t> FramesHeard(const std::string& self, const std::string& other, Kind kind);
/// How many begins of `kind` anyone heard.
size_t CountHeard(Kind kind);

/// A box object; `body` is "" for a collider without a Rigidbody2D.
struct BoxDesc {
    std::string name = "";
    engine::Vec2 pos = {};
    std::string body = "";
    bool trigger = false;
    int layer = 0;
    engine::Vec2 size{1, 1};
    float gravityScale = 1;
    float rotation = 0;
};
nlohmann::json BoxJson(const BoxDesc& s);
engine::GameObject& MakeBox(engine::Engine& e, const BoxDesc& s);

/// A fresh engine with physics on the fixture folder, and an empty contact log.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { ContactLog::All().clear(); }
    engine::GameObject& Box(const BoxDesc& s) { return MakeBox(*e, s); }
    static engine::Rigidbody2D& Body(engine::GameObject& go) {
        return *go.GetComponent<engine::Rigidbody2D>();
    }
    static engine::BoxCollider2D& Collider(engine::GameObject& go) {
        return *go.GetComponent<engine::BoxCollider2D>();
    }
    static float X(const engine::GameObject& go) { return go.position().x; }
    static float Y(const engine::GameObject& go) { return go.position().y; }

    testing_support::TestEngine e{kFixtures};
};

}  // namespace physics_test

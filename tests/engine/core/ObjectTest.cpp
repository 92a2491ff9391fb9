/*
 * Runs small worlds frame by frame to pin down how objects are built from JSON and templates,
 * found, updated, hidden, re-parented and removed. The components defined here act from inside a
 * frame, where creating, removing or switching off something happens while the engine is walking
 * its objects. Several tests compare the order of lines in the shared CallLog; others read the
 * trace for spawns, removals and scene loads. Destroy and LoadScene finish their work as frames
 * run, so the tests call Frames before they look at the result. The later tests feed in faulty
 * data and expect a DataError that names the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestComponents.h"
#include "engine/core/JsonFields.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::WriteFile;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

/// Creates a Probe from its template in Update and sets a field right after.
class Creator : public Component {
public:
    ObjectRef made;
    void Update() override {
        // One Probe is enough: without this check each Update would make another.
        if (made.IsSet()) return;
        CallLog::Add("creator update");
        GameObject* go = Instantiate(TemplateRef{"Probe"}, {1, 2});
        // Set after Instantiate has returned, which is too late for the Probe's awake call but in
        // time for its start, whose log line carries the label.
        go->GetComponent<ProbeComponent>()->label = "set by creator";
        made = go;
        CallLog::Add("creator done");
    }
};
GRUMBO_COMPONENT(Creator);

/// Destroys an object in its Update and checks it is still there until the frame ends.
class Remover : public Component {
public:
    ObjectRef victim;
    bool sawItAfterDestroy = false;
    void Update() override {
        // Once the frame has ended the reference reads as empty, so later Updates stop here
        // instead of dereferencing it and overwriting sawItAfterDestroy.
        if (!victim) return;
        Destroy(*victim);
        sawItAfterDestroy = victim.IsSet();
    }
    void Fields(FieldVisitor& v) override { v.Field("victim", victim); }
};
GRUMBO_COMPONENT(Remover);

/// Holds a list of probes, as a mover holds the points of its path.
class Follower : public Component {
public:
    Ref<ProbeComponent> leader;
    std::vector<Ref<ProbeComponent>> path;
    // The same visit serves both ways: names from JSON are bound through it when the object is
    // built, and a JsonFieldWriter gets them back through it.
    void Fields(FieldVisitor& v) override {
        v.Field("leader", leader);
        v.Field("path", path);
    }
};
GRUMBO_COMPONENT(Follower);

/// Logs its per-frame calls; its Update switches `next` off.
class Caller : public Component {
public:
    // Not visited by Fields, so it is no data field; the test links two Callers in code.
    Ref<Caller> next;
    void Update() override {
        CallLog::Add("update " + gameObject().name);
        if (next) next->enabled = false;
    }
    void OnFrameEnd() override { CallLog::Add("end " + gameObject().name); }
};
GRUMBO_COMPONENT(Caller);

/// Its per-frame calls are its base's own.
class InheritedCaller : public Caller {};
GRUMBO_COMPONENT(InheritedCaller);

class Objects : public ::testing::Test {
protected:
    // The log is shared between tests. The fixture builds `e` before SetUp runs, so this also
    // drops lines logged while the engine was built.
    void SetUp() override { CallLog::Get().clear(); }
    TestEngine e{kFixtures};
};

TEST_F(Objects, ObjectCreatedDuringPlayStartsAfterItsCreatorsStepAndSeesItsFields) {
    e->Instantiate(nlohmann::json{{"name", "C"}, {"components", {{{"type", "Creator"}}}}});
    e.Frames(2);
    auto& log = CallLog::Get();
    // Gives the index of the first matching line, or the log's size when there is none.
    auto at = [&](const std::string& s) {
        return std::find(log.begin(), log.end(), s) - log.begin();
    };
    EXPECT_LT(at("awake Probe"), at("creator done"));  // awoken at creation
    EXPECT_LT(at("creator done"), at("start Probe set by creator"));
    EXPECT_LT(at("start Probe set by creator"), at("update Probe"));
    // A missing update line would get the log's size, which the comparison above would take for
    // 'later'. Knowing that this line is there makes the strict chain prove that the earlier ones
    // are too.
    ASSERT_NE(at("update Probe"), static_cast<long>(log.size()));
}

TEST_F(Objects, TemplateCopyReplacesDefaultsAndCopiesItsTree) {
    GameObject* go = e->Instantiate(TemplateRef{"Probe"}, {3, 4}, 90);
    ASSERT_NE(go, nullptr);
    auto* p = go->GetComponent<ProbeComponent>();
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "from template");
    EXPECT_EQ(go->tag, "Probe");
    GameObject* child = go->FindChild("ProbeChild");
    ASSERT_NE(child, nullptr);
    EXPECT_FLOAT_EQ(child->GetComponent<ProbeComponent>()->speed, 1.f);  // its own default
    // The child sits one unit "up" in its parent's frame, rotated by 90 degrees.
    EXPECT_NEAR(child->position().x, 2.f, 1e-5);
    // The offset (0, 1) turned 90 degrees counter-clockwise is (-1, 0), so from a parent at (3, 4)
    // the child lands at (2, 4).
    EXPECT_NEAR(child->position().y, 4.f, 1e-5);
    // A second copy is independent of the first.
    GameObject* again = e->Instantiate(TemplateRef{"Probe"}, {0, 0});
    p->speed = 9;
    EXPECT_FLOAT_EQ(again->GetComponent<ProbeComponent>()->speed, 2.5f);
    auto spawns = e.Events("spawn");
    // Two copies, each with a ProbeChild, give two events: a spawn is traced for the copy, not for
    // each object in it.
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0]["name"], "Probe");
    EXPECT_EQ(spawns[0]["x"], 3);
}

TEST_F(Objects, ComponentReferenceListsBindByNameWithinEachCopyAndEmptyWithTheirObject) {
    // The Depot has to exist before the copies, since a name that finds no object is refused when
    // the copy is built.
    e->Instantiate(
        nlohmann::json{{"name", "Depot"}, {"components", {{{"type", "ProbeComponent"}}}}});
    auto probeOf = [](GameObject* go) { return go->GetComponent<ProbeComponent>(); };
    GameObject* first = e->Instantiate(TemplateRef{"Route"}, {0, 0});
    GameObject* second = e->Instantiate(TemplateRef{"Route"}, {5, 0});
    ProbeComponent* depot = probeOf(e->world.Find("Depot"));
    // In data order; names inside the template find that copy's own objects, even ones
    // described after the field; other names find the scene's.
    for (GameObject* copy : {first, second}) {
        auto& path = copy->GetComponent<Follower>()->path;
        ASSERT_EQ(path.size(), 3u);
        // Both copies hold a Stop2, so comparing pointers rather than names shows that neither
        // copy is bound to the other's objects.
        EXPECT_EQ(path[0].get(), probeOf(copy->FindChild("Stop2")));
        EXPECT_EQ(path[1].get(), probeOf(copy->FindChild("Stop1")));
        EXPECT_EQ(path[2].get(), depot);
    }
    e->Destroy(*first->FindChild("Stop1"));
    e.Frames(1);
    auto& path = first->GetComponent<Follower>()->path;
    // Losing Stop1 empties its slot without shortening the list, so the indexes of the other
    // points still hold.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_FALSE(path[1].IsSet());
    EXPECT_EQ(path[1].get(), nullptr);
    EXPECT_EQ(path[0].get(), probeOf(first->FindChild("Stop2")));
    JsonFieldWriter w;
    first->GetComponent<Follower>()->Fields(w);
    // An emptied reference is written as null, which keeps its place in the written list as well.
    EXPECT_EQ(w.out["path"], nlohmann::ordered_json::parse(R"(["Stop2", null, "Depot"])"));
}

TEST_F(Objects, RemovalWaitsForTheEndOfTheFrameAndTakesTheTree) {
    GameObject* probe = e->Instantiate(TemplateRef{"Probe"}, {0, 0});
    ObjectRef probeRef = probe;
    ObjectRef childRef = probe->FindChild("ProbeChild");
    // Made after the Probe, because 'victim' is bound by name as R is built.
    e->Instantiate(nlohmann::json{{"name", "R"},
                                  {"components", {{{"type", "Remover"}, {"victim", "Probe"}}}}});
    auto* remover = e->world.Find("R")->GetComponent<Remover>();
    e.Frames(1);
    EXPECT_TRUE(remover->sawItAfterDestroy);
    EXPECT_FALSE(probeRef.IsSet());
    EXPECT_FALSE(childRef.IsSet());
    EXPECT_EQ(e->world.Find("Probe"), nullptr);
    // Leaves only what the next three frames log, none of which may come from the removed tree.
    CallLog::Get().clear();
    e.Frames(3);
    for (auto& line : CallLog::Get()) EXPECT_EQ(line.find("Probe"), std::string::npos) << line;
    // One event for the Probe and one for its ProbeChild, unlike spawns, which are traced once for
    // a whole copy.
    EXPECT_EQ(e.Events("destroy").size(), 2u);
}

TEST_F(Objects, HiddenObjectsAreNotFoundAndNotUpdated) {
    GameObject* go = e->Instantiate(TemplateRef{"Probe"}, {0, 0});
    go->SetActive(false);
    e.Frames(2);
    EXPECT_EQ(e->world.FindWithTag("Probe"), nullptr);
    EXPECT_EQ(go->GetComponent<ProbeComponent>()->updates, 0);
    EXPECT_EQ(e->world.FindAny("Probe"), go);
    go->SetActive(true);
    e.Frames(2);
    EXPECT_EQ(e->world.FindWithTag("Probe"), go);
    // Two frames after showing give two updates: the hidden frames are not made up for, and the
    // first frame shown already counts.
    EXPECT_EQ(go->GetComponent<ProbeComponent>()->updates, 2);
}

TEST_F(Objects, ActiveInHierarchyFollowsHidingAndReParentingDownTheTree) {
    GameObject& shown = e->world.Create("Shown");
    GameObject& hidden = e->world.Create("Hidden");
    GameObject& child = e->world.Create("Child");
    GameObject& grandchild = e->world.Create("Grandchild");
    // Tied together before child goes under Hidden, so the change of state has to travel two
    // levels down.
    grandchild.SetParent(&child);
    hidden.SetActive(false);
    child.SetParent(&hidden);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // The object's own switch, which hiding an ancestor leaves alone.
    EXPECT_TRUE(grandchild.activeSelf());
    child.SetParent(&shown);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    shown.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    grandchild.SetActive(false);  // hidden itself: showing the tree leaves it hidden
    shown.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    child.SetParent(nullptr);
    grandchild.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    // Built from data: an inactive parent's children start inactive in the tree.
    GameObject* built = e->Instantiate(
        nlohmann::json{{"name", "Root"}, {"active", false}, {"children", {{{"name", "Leaf"}}}}});
    EXPECT_FALSE(built->FindChild("Leaf")->activeInHierarchy());
}

TEST_F(Objects, ParentsCarryTheirChildrensWorldPositions) {
    GameObject& parent = e->world.Create("P");
    GameObject& child = e->world.Create("C");
    parent.localPosition = {1, 1};
    parent.localScale = {2, 2, 1};
    // The child is at world (0, 0); under a parent at (1, 1) with scale 2 its local position has
    // to become (-0.5, -0.5).
    child.SetParent(&parent);
    EXPECT_EQ(child.position(), Vec3(0, 0, 0));  // re-parenting keeps the world position
    child.localPosition = {1, 0};
    // The parent's scale applies before its offset: 1 + 2 * 1 = 3 and 1 + 2 * 0 = 1.
    EXPECT_EQ(child.position(), Vec3(3, 1, 0));
    child.SetPosition({5, 5});
    // The same sum turned round: (5 - 1) / 2 = 2 on both axes.
    EXPECT_EQ(child.localPosition, Vec3(2, 2, 0));
}

TEST_F(Objects, SingletonSurvivesSceneLoadsWithItsRoutineAndCopiesRemoveThemselves) {
    e->LoadSceneNow(0);
    ObjectRef keeper = e->world.Find("Keeper");
    ObjectRef local = e->world.Find("Local");
    ASSERT_TRUE(KeeperSingleton::instance.IsSet());
    e.Frames(31);  // one tick at 0.5 s
    EXPECT_EQ(KeeperSingleton::instance->ticks, 1);
    // Unlike LoadSceneNow, this only asks for the scene; the next frame brings it in.
    e->LoadScene(1);
    e.Frames(1);
    EXPECT_TRUE(keeper.IsSet());
    EXPECT_FALSE(local.IsSet());
    EXPECT_EQ(e->world.Find("Keeper2"), nullptr);  // the copy removed itself
    // The instance must still be the first Keeper's component: had the copy put itself there
    // before going, the reference would now be empty.
    EXPECT_EQ(KeeperSingleton::instance.get(), keeper->GetComponent<KeeperSingleton>());
    // The new scene's reference to the removed copy reads as empty.
    EXPECT_FALSE(e->world.Find("Local1")->GetComponent<ProbeComponent>()->target.IsSet());
    e.Frames(30);
    // 31 + 1 + 30 = 62 frames, just past the 60 that make one second, so the second tick shows the
    // routine running on through the load.
    EXPECT_EQ(KeeperSingleton::instance->ticks, 2);
    // An instance whose object is gone counts as empty.
    e->Destroy(*keeper);
    e.Frames(1);
    EXPECT_FALSE(KeeperSingleton::instance.IsSet());
    auto scenes = e.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["n"], 1);
}

TEST_F(Objects, NamesAreFoundAfterRemovalsAndRenamesAndIdsAreNeverReused) {
    GameObject* a = e->Instantiate(nlohmann::json{{"name", "Same"}});
    GameObject* b = e->Instantiate(nlohmann::json{{"name", "Same"}});
    EXPECT_LT(a->id(), b->id());
    const uint64_t bId = b->id();
    EXPECT_EQ(Find("Same"), a);  // the first in creation order
    Destroy(*a);
    EXPECT_EQ(Find("Same"), b);  // one being removed is not found
    e.Frames(1);
    GameObject* c = e->Instantiate(nlohmann::json{{"name", "Other"}});
    EXPECT_GT(c->id(), bId);  // a reused slot gets a new id
    // The name is a plain field, so no call announces the change, yet lookups by the old and the
    // new name must both come out right.
    c->name = "Renamed";
    EXPECT_EQ(Find("Renamed"), c);
    EXPECT_EQ(Find("Other"), nullptr);
}

TEST_F(Objects, PerFrameWalksSkipBareObjectsAndKeepCreationOrder) {
    GameObject* first = e->Instantiate(nlohmann::json{{"name", "First"}});
    e->Instantiate(
        nlohmann::json{{"name", "Second"}, {"components", {{{"type", "ProbeComponent"}}}}});
    e->Instantiate(nlohmann::json{{"name", "Bare"}, {"points", {0, 0, 1, 1}}});
    first->AddComponent("ProbeComponent");  // later, but first in creation order
    std::vector<std::string> walked;
    e->world.ForEachWithComponents([&](GameObject& go) { walked.push_back(go.name); });
    // Bare has points but no component, so the walk passes over it, though Find still reaches it
    // below.
    EXPECT_EQ(walked, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Find("Bare")->points().size(), 2u);
}

TEST_F(Objects, PerFrameCallsKeepCreationOrderAcrossTypesAndSeeSwitchesMadeDuringTheWalk) {
    auto make = [&](const char* name, const char* type) {
        return e->Instantiate(nlohmann::json{{"name", name}, {"components", {{{"type", type}}}}});
    };
    make("A", "Caller");
    // Overrides nothing itself, so its lines in the log show that calls inherited from Caller are
    // found too.
    make("B", "InheritedCaller");
    make("P", "ProbeComponent");
    GameObject* c = make("C", "Caller");
    GameObject* d = make("D", "Caller");
    make("E", "Caller");
    c->GetComponent<Caller>()->next = d->GetComponent<Caller>();
    CallLog::Get().clear();
    // One frame makes all the updates before the first frame-end call, and each of the two walks
    // follows creation order whatever the component's type.
    e->RunFrame();
    std::vector<std::string> calls;
    for (const std::string& line : CallLog::Get())
        if (line.starts_with("update") || line.starts_with("end")) calls.push_back(line);
    // C switches D off in its Update, in the middle of a run of Callers: D gets neither call.
    EXPECT_EQ(calls, (std::vector<std::string>{"update A", "update B", "update P", "update C",
                                               "update E", "end A", "end B", "end C", "end E"}));
}

struct BadData {
    const char* desc;
    const char* message;
};

class BadObjectData : public ::testing::TestWithParam<BadData> {};

TEST_P(BadObjectData, IsRejectedWithAMessageNamingTheFault) {
    TestEngine e(kFixtures);
    try {
        e->Instantiate(nlohmann::json::parse(GetParam().desc));
        // FAIL returns from the test and throws nothing for the handler below. An exception of
        // another type is not caught here and fails the test, so the type is checked as well as
        // the text.
        FAIL() << "accepted";
    } catch (const DataError& err) {
        EXPECT_NE(std::string(err.what()).find(GetParam().message), std::string::npos)
            << err.what();
    }
}

// The points cases name a point, not a number: "2" is at index 2 of the list, and 2 / 2 = 1 gives
// P.1, while a nested list already fails at P.0. An odd count is a fault of the whole list and has
// no index. The leader 'A' does exist, being the object itself, but it holds a Follower and no
// ProbeComponent, hence the longer message.
INSTANTIATE_TEST_SUITE_P(
    Table, BadObjectData,
    ::testing::Values(
        BadData{R"({"name":"A","components":[{"type":"Nope"}]})", "unknown component type 'Nope'"},
        BadData{R"({"name":"A","components":[{"type":"ProbeComponent","sped":1}]})",
                "unknown field 'sped'"},
        BadData{R"({"name":"A","components":[{"type":"ProbeComponent","speed":"fast"}]})",
                "field 'speed' must be a number"},
        BadData{R"({"name":"A","components":[{"type":"ProbeComponent","target":"Ghost"}]})",
                "no object 'Ghost'"},
        BadData{R"({"name":"A","components":[{"type":"Follower","leader":"A"}]})",
                "no object 'A' with the component it needs"},
        BadData{R"({"name":"A","components":[{"type":"Follower","path":["Ghost"]}]})",
                "no object 'Ghost'"},
        BadData{R"({"name":"A","components":[{"type":"Follower","path":["A"]}]})",
                "no object 'A' with the component it needs"},
        BadData{R"({"name":"A","components":[{"type":"Follower","path":"A"}]})",
                "field 'path' must be a list of object names"},
        BadData{R"({"name":"A","layer":"NoSuchLayer"})", "unknown layer"},
        BadData{R"({"name":"A","layer":4294967296})", "unknown layer"},   // would wrap to 0
        BadData{R"({"name":"A","layer":-4294967295})", "unknown layer"},  // would wrap to 1
        BadData{R"({"name":"A","position":[1]})", "'position' must be"},
        BadData{R"({"name":"P","points":[0, 1, 2]})", "'points' must be a flat list x0, y0"},
        BadData{R"({"name":"P","points":[[0, 1], [2, 3]]})", "P.0: 'points' must be a flat list"},
        BadData{R"({"name":"P","points":[0, 1, "2", 3]})", "P.1: 'points' must be a flat list"},
        BadData{R"({"template":"Missing"})", "unknown template"},
        BadData{R"({"name":"A","colour":1})", "unknown object key 'colour'"},
        // Values of the wrong type are the game's data errors, not library exceptions.
        BadData{R"({"name":"A","tag":5})", "'tag' must be a string"},
        BadData{R"({"name":["A"]})", "'name' must be a string"},
        BadData{R"({"name":"A","components":[{"type":7}]})", "inline: "},
        BadData{R"({"name":"A","components":{"type":"ProbeComponent"}})",
                "'components' must be a list"}),
    [](const auto& info) {
        // Messages repeat ('unknown layer' comes three times) and googletest needs distinct names,
        // so the description is added.
        return testing_support::CaseName(std::string(info.param.message) + " " + info.param.desc);
    });

// A template names its layers; a number there (allowed in a scene) is refused as it is
// read, for the template's object and for each object under it.
TEST(Templates, ALayerGivenAsANumberIsRefused) {
    TestEngine e(kFixtures);
    for (const char* text :
         {R"({"name":"A","layer":5})", R"({"name":"A","children":[{"name":"B","layer":5}]})"}) {
        try {
            e->data.PutTemplate("Numbered", text);
            // Unlike FAIL this does not return, so the second text is tried as well.
            ADD_FAILURE() << text << ": accepted";
        } catch (const DataError& err) {
            EXPECT_NE(std::string(err.what()).find("Numbered.json: 'layer' must be a layer name"),
                      std::string::npos)
                << err.what();
        }
    }
    e->data.PutTemplate("Named", R"({"name":"A","layer":"UI"})");
    // The name gives layer 5, the very number that was refused above when written as a number.
    EXPECT_EQ(e->Instantiate(engine::TemplateRef{"Named"}, {0, 0, 0})->layer, 5);
}

}  // namespace

namespace {

TEST(SceneParts, IncludedPartsComeFirstAndTheirObjectsCanBeReferenced) {
    TestEngine e(kFixtures);
    e->LoadSceneNow(3);
    std::vector<std::string> names;
    e->world.ForEach([&](GameObject& go) { names.push_back(go.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"FromPartA", "FromPartB", "OwnObject"}));
    GameObject* own = e->world.Find("OwnObject");
    ASSERT_NE(own, nullptr);
    auto* probe = own->GetComponent<ProbeComponent>();
    ASSERT_TRUE(probe->target);
    // The reference sits in the scene's own object and its target comes from an included part, so
    // names are looked up across both.
    EXPECT_EQ(probe->target->name, "FromPartB");
}

}  // namespace

namespace {

// A scene nested far deeper than any real one is refused when the data is read, before
// any reader walks it.
TEST(SceneFiles, DeepNestingIsADataError) {
    TempDir dir;
    WriteFile(dir.path() / "layers.json", "[\"Default\"]");
    std::filesystem::create_directories(dir.path() / "scenes");
    const size_t depth = 200000;
    // The brackets match, so this is well-formed JSON and the refusal has to come from its depth.
    // A reader that calls itself for each level would need 200000 nested calls.
    WriteFile(dir.path() / "scenes" / "scene0.json", R"({"objects": [{"name": "X", "children": )" +
                                                         std::string(depth, '[') +
                                                         std::string(depth, ']') + "}]}");
    try {
        // The data is read while the engine is being built, so the construction itself has to be
        // inside the try.
        TestEngine e{dir.path()};
        FAIL() << "loaded";
    } catch (const DataError& err) {
        EXPECT_NE(std::string(err.what()).find("scene0.json: nested deeper than 64 levels"),
                  std::string::npos)
            << err.what();
    }
}

}  // namespace

/*
 * Runs the game frame by frame: it owns the world, the data, the systems and the services, and
 * decides when each component gets its calls. Objects built from descriptions are awoken at once,
 * queued in toStart_ and started between the phases of RunFrame. Destroying only marks an object;
 * RemoveDestroyed takes it out at the end of the frame or around a scene load. Scene changes and
 * demos work through requests that the end of a frame carries out. The free functions at the end
 * forward to the one current engine, which most of them need to exist.
 */
#include "engine/core/Engine.h"

#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/Builder.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/Registry.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// The engine makes itself current first, so code called while the data opens can already reach it.
// A constructor that throws gets no destructor call, so each failing path here has to reset
// current_ itself, or Exists() would go on reporting a dead engine.
Engine::Engine(const EngineOptions& options) : random(options.seed), options_(options) {
    current_ = this;
    std::string error;
    if (!options_.tracePath.empty() && !trace.Open(options_.tracePath, error)) {
        current_ = nullptr;
        throw DataError(error);
    }
    try {
        data.Open(options_.assets, options_.firstScene);
        // With firstScene set the data may be incomplete here; the checks then wait for
        // CompleteData().
        if (data.complete()) RunDataChecks(data);
    } catch (...) {
        current_ = nullptr;
        throw;
    }
    if (!options_.dataDir.empty()) {
        StoreWriter::RemoveLeftovers(options_.dataDir);
        prefs.Open(options_.dataDir, stores);
    }
}

Engine::~Engine() {
    trace.Close();  // shutting down is not part of the run
    // The trace is closed: a store that cannot be written now is reported on stderr.
    for (const std::string& failure : stores.Flush()) std::fprintf(stderr, "%s\n", failure.c_str());
    // Objects first, while the systems they registered with still exist.
    world.DestroySceneObjects();
    // Objects that outlive a scene change are still there after the call above, so everything left
    // is marked too. RemoveDestroyed() then tells the systems about each object, which is why
    // systems_ is cleared only afterwards.
    world.ForEach([this](GameObject& go) { world.Destroy(go); });
    RemoveDestroyed();
    systems_.clear();
    found_.clear();
    trace.Flush();
    current_ = nullptr;
}

void Engine::AddSystem(std::unique_ptr<System> s) {
    systems_.push_back(std::move(s));
    // FindSystem also remembers that a type was not found, so an old nullptr would hide the new
    // system.
    found_.clear();
}

void Engine::CompleteData() {
    if (data.complete()) return;
    data.Compact();  // the first scene is built: from here on only the scene asked for is a tree
    data.ReadRest();
    ReturnFreeMemory();  // the first scene's tree and what reading the rest took
    RunDataChecks(data);
    for (auto& s : systems_) s->CheckData(data);
    ReturnFreeMemory();
}

void Engine::FlushStores() {
    for (const std::string& failure : stores.Flush()) WriteLog(failure);
}

void Engine::WriteLog(std::string_view text) {
    // A string_view need not end in a null character, so its length is passed as the precision,
    // which printf takes as an int.
    if (options_.logToStderr && !options_.headless)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    trace.Begin("log").Str("text", text);
}

bool Engine::CanCall(const Component& c) const {
    return c.Has(Component::kLive);
}

// Awakes parents before their children. An inactive object is skipped with its whole subtree until
// OnActiveChanged brings it back here. Repeated calls are harmless: kAwoken guards Awake, and an
// object queued twice is started once because StartQueued tests kStarted.
void Engine::Awaken(GameObject& go) {
    if (go.pendingDestroy() || !go.activeInHierarchy()) return;
    // Index loop: Awake may add components to its own object.
    for (size_t i = 0; i < go.components().size(); ++i) {
        Component& c = *go.components()[i];
        if (c.Has(Component::kAwoken)) continue;
        c.Set(Component::kAwoken, true);
        c.Awake();
        if (go.pendingDestroy()) return;  // a second singleton removes itself at once
    }
    toStart_.push_back(go.handle());
    for (ObjectHandle h : go.children())
        if (GameObject* child = world.Get(h)) Awaken(*child);
}

void Engine::OnActiveChanged(GameObject& go) {
    if (go.activeInHierarchy()) {
        Awaken(go);
    } else {
        // As a hidden object gets no calls, its routines end with the hiding.
        std::vector<GameObject*> stack{&go};
        // An explicit stack visits the whole subtree, since hiding a parent hides its descendants
        // as well.
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->components()) routines.StopAll(c.get());
            for (ObjectHandle h : g->children())
                if (GameObject* child = world.Get(h)) stack.push_back(child);
        }
    }
    for (auto& s : systems_) s->OnActiveChanged(go);
}

// Start may create objects, which adds to toStart_, so each round swaps the queue into a local
// batch and the loop goes on until no new entries come. The queue holds handles because an object
// may be gone by its turn.
void Engine::StartQueued() {
    while (!toStart_.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(toStart_);
        for (ObjectHandle h : batch) {
            GameObject* go = world.Get(h);
            if (!go) continue;
            for (size_t i = 0; i < go->components().size(); ++i) {
                Component& c = *go->components()[i];
                // A component hidden before its Start is dropped from this batch, not kept
                // waiting; showing the object again sends it through Awaken, which queues it anew.
                if (c.Has(Component::kStarted) || !c.Has(Component::kAwoken) || !CanCall(c))
                    continue;
                c.Set(Component::kStarted, true);
                c.Start();
            }
        }
    }
}

void Engine::Walk::Clear() {
    components.clear();
    runs.clear();
}

// Extends the last run while the call stays the same, otherwise opens a new one at the current
// end. Components of types A, A, B, A give the runs (begin 0, count 2), (2, 1) and (3, 1), so
// world order is kept even though A is split.
void Engine::Walk::Add(Component* c, ComponentType::CallEach call) {
    if (runs.empty() || runs.back().call != call) runs.push_back({call, components.size(), 0});
    ++runs.back().count;
    components.push_back(c);
}

void Engine::Walk::Call() const {
    // What is created during the walk is not in it: as in the world walk, objects created
    // now get their first call in the next frame. Nothing is removed before the frame's
    // end, so every pointer holds through the walk.
    for (const Run& r : runs) r.call(components.data() + r.begin, r.count);
}

// Rebuilds both walks only when the world's change counter has moved. callsBuiltAt_ starts at the
// largest uint64_t, so the first frame builds them.
void Engine::RefreshCalls() {
    if (callsBuiltAt_ == World::changes()) return;
    updates_.Clear();
    frameEnds_.Clear();
    world.ForEachWithComponents([this](GameObject& go) {
        for (auto& c : go.components()) {
            if (auto call = c->type_->update) updates_.Add(c.get(), call);
            if (auto call = c->type_->frameEnd) frameEnds_.Add(c.get(), call);
        }
    });
    callsBuiltAt_ = World::changes();
}

void Engine::RemoveDestroyed() {
    if (!world.HasPending()) return;  // most frames remove nothing
    world.RemovePending([this](GameObject& go) {
        // The systems hear of the removal while the object and its components can still be read.
        for (auto& s : systems_) s->OnObjectRemoved(go);
        for (auto& c : go.components()) routines.StopAll(c.get());
        trace.Begin("destroy").Str("name", go.name).Int("id", static_cast<int64_t>(go.id()));
    });
}

void Engine::StartDemo(int n) {
    // Setting demoReturn_ makes demo() true at once, though the demo scene itself loads at the end
    // of the frame.
    demoReturn_ = activeScene_;
    LoadScene(n);
}

void Engine::EndDemo() {
    demoReturn_ = -1;
    autoplayer_ = nullptr;
}

// Runs before the frame takes its input. The test for waiting input has to come before the
// autoplayer queues its own, which would otherwise count as a person's and end the demo.
void Engine::StepDemo() {
    if (input.Waiting()) {  // a person: their input only wakes the menu
        // EndDemo() resets demoReturn_ to -1, so the scene to go back to is copied first.
        const int back = demoReturn_;
        input.DropWaiting();
        input.ReleaseAll();
        EndDemo();
        LoadScene(back);
        return;
    }
    // The autoplayer is made on the first demo frame, when the demo's scene is already loaded.
    // With no maker registered the demo runs without inputs.
    if (!autoplayer_ && AutoplayerMaker()) autoplayer_ = AutoplayerMaker()(*this);
    if (autoplayer_) autoplayer_();
}

// The order of the steps is a contract with game code. StartPending() between phases gives an
// object created in one phase its Start before the next phase begins.
void Engine::RunFrame() {
    if (demo()) StepDemo();
    clock.Advance();
    input.BeginFrame();
    if (script_) script_->Apply(clock.frame(), input);
    StartPending();
    RefreshCalls();
    updates_.Call();
    StartPending();
    routines.RunRoutinePhase(clock.frame(), clock.time());
    StartPending();
    for (auto& s : systems_) s->Step();
    StartPending();
    for (auto& s : systems_) s->Draw();
    routines.RunEndOfFramePhase(clock.frame());
    // Updates, routines and systems may have created objects since the first refresh, and those
    // belong in this frame's OnFrameEnd calls.
    RefreshCalls();
    frameEnds_.Call();
    // Removal waits until the last walk is done, because the walks hold raw component pointers.
    RemoveDestroyed();
    if (stores.HasFailures())
        for (const std::string& failure : stores.TakeFailures()) WriteLog(failure);
    if (requestedScene_ >= 0) {
        int n = requestedScene_;
        // Cleared before loading, so a LoadScene() made by an Awake in the new scene is kept for
        // the next frame.
        requestedScene_ = -1;
        LoadSceneNow(n);
    }
}

// One Builder takes all the descriptions before Finish() returns the objects, none of them awoken
// yet; callers do that. JSON faults become a DataError naming `where`.
std::vector<GameObject*> Engine::BuildAll(const Descriptions& each, GameObject* parent,
                                          const std::string& where) {
    return GuardJson(where, [&] {
        Builder b(world, data);
        each([&](const nlohmann::json& d) { b.Build(d, parent, where); });
        return b.Finish();
    });
}

void Engine::LoadSceneNow(int n) {
    const std::string where = "scene" + std::to_string(n) + ".json";
    // Tested before anything is destroyed, so a missing scene leaves the current one standing.
    if (!data.HasScene(n)) throw DataError("data/scenes/" + where + ": no such scene");
    // A demo started from scene 1 that plays scene 3 goes on if 3 is loaded again, and ends when 1
    // is loaded.
    if (n == demoReturn_) EndDemo();
    world.DestroySceneObjects();
    RemoveDestroyed();
    activeScene_ = n;
    auto built = BuildAll([&](const auto& build) { data.ForEachObject(n, build); }, nullptr, where);
    // Awaking starts only after the whole scene is built, so an Awake can look up objects
    // described later. Roots are enough, as Awaken goes down to the children.
    for (GameObject* go : built)
        if (!go->parent()) Awaken(*go);
    RemoveDestroyed();  // copies of singletons that removed themselves while awaking
    ReturnFreeMemory();
    trace.Begin("scene").Int("n", n);
    TraceCensus();
    for (auto& s : systems_) s->OnSceneLoaded(n);
}

void Engine::TraceCensus() {
    if (!trace.on()) return;
    std::map<std::string_view, int64_t> objects;  // by component type, in name order
    world.ForEachWithComponents([&](GameObject& go) {
        // The set counts an object once per type: two objects, one of them holding the same type
        // twice, add 2 and not 3.
        std::set<std::string_view> kinds;
        for (auto& c : go.components()) kinds.insert(c->TypeName());
        for (std::string_view kind : kinds) ++objects[kind];
    });
    Trace::Event e = trace.Begin("objects");
    for (auto [kind, count] : objects) e.Int(kind, count);
}

GameObject* Engine::Instantiate(const TemplateRef& t, Vec3 pos, float rotation,
                                GameObject* parent) {
    if (!data.Template(t.name)) {
        WriteLog("no template '" + t.name + "'");
        return nullptr;
    }
    nlohmann::json desc = {{"template", t.name}};
    auto built = BuildAll([&](const auto& build) { build(desc); }, parent, "template " + t.name);
    GameObject& root = *built.front();
    // Placed before Awaken, so Awake already sees the final position and rotation.
    root.SetPosition(pos);
    root.SetRotation(rotation);
    Vec3 p = root.position();
    trace.Begin("spawn")
        .Str("name", root.name)
        .Int("id", static_cast<int64_t>(root.id()))
        .Str("tag", root.tag)
        .Num("x", p.x)
        .Num("y", p.y);
    Awaken(root);
    return &root;
}

// Unlike the template form, this leaves the placement to the description and writes no spawn
// event.
GameObject* Engine::Instantiate(const nlohmann::json& desc, GameObject* parent) {
    auto built = BuildAll([&](const auto& build) { build(desc); }, parent, "inline");
    Awaken(*built.front());
    return built.front();
}

// ---- free helpers ----

bool IsAlive(ObjectHandle h) {
    return Engine::Exists() && Engine::Get().world.Alive(h);
}
// Gives nullptr without an engine, so a reference can still be tested after shutdown.
GameObject* Resolve(ObjectHandle h) {
    return Engine::Exists() ? Engine::Get().world.Get(h) : nullptr;
}

void Log::Write(std::string_view text) {
    if (Engine::Exists()) {
        Engine::Get().WriteLog(text);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

float Time::deltaTime() {
    return Engine::Get().clock.deltaTime();
}
float Time::time() {
    return static_cast<float>(Engine::Get().clock.time());
}
float Time::timeScale() {
    return Engine::Get().clock.timeScale();
}
void Time::SetTimeScale(float s) {
    Engine::Get().clock.SetTimeScale(s);
}
uint64_t Time::frameCount() {
    return Engine::Get().clock.frame();
}

RoutineId Component::StartRoutine(Routine r) {
    // Hiding an object ends its routines, so none may start while it is hidden; the caller gets id
    // 0 instead.
    if (!Engine::Get().CanCall(*this)) {
        Log::Write("cannot start a routine on inactive object '" + owner_->name + "'");
        return 0;
    }
    return Engine::Get().routines.Start(this, std::move(r));
}

void Component::StopRoutine(RoutineId id) {
    Engine::Get().routines.Stop(id);
}
void Component::StopAllRoutines() {
    Engine::Get().routines.StopAll(this);
}

GameObject* Instantiate(const TemplateRef& t, Vec3 pos, float rotation, GameObject* parent) {
    return Engine::Get().Instantiate(t, pos, rotation, parent);
}
void Destroy(GameObject& go) {
    Engine::Get().Destroy(go);
}
GameObject* FindWithTag(const std::string& tag) {
    return Engine::Get().world.FindWithTag(tag);
}
GameObject* Find(const std::string& name) {
    return Engine::Get().world.Find(name);
}
bool CanCall(const Component& c) {
    return Engine::Get().CanCall(c);
}

int GetPref(const std::string& key, int fallback) {
    return Engine::Get().prefs.GetInt(key, fallback);
}
void SetPref(const std::string& key, int value) {
    // Only writing is held back: GetPref still reads the stored values during a demo.
    if (Engine::Get().demo()) return;  // demo play keeps no preferences
    Engine::Get().prefs.SetInt(key, value);
}

int StartLevel() {
    return Engine::Get().options().startLevel;
}

void LoadScene(int n) {
    Engine::Get().LoadScene(n);
}
int ActiveScene() {
    return Engine::Get().activeScene();
}

const Data& GameData() {
    return Engine::Get().data;
}
// The reference points into the engine's own options and must not be kept beyond the engine's
// life.
const std::filesystem::path& DataDir() {
    return Engine::Get().options().dataDir;
}

void StartDemo(int n) {
    Engine::Get().StartDemo(n);
}
bool InDemo() {
    return Engine::Get().demo();
}
bool InputTouched() {
    return Engine::Get().input.Touched();
}

void PutStore(const std::filesystem::path& file, std::string bytes, std::string failure) {
    Engine::Get().stores.Put(file, std::move(bytes), std::move(failure));
}
std::optional<std::string> QueuedStore(const std::filesystem::path& file) {
    return Engine::Get().stores.Queued(file);
}

Trace::Event TraceEvent(std::string_view ev) {
    return Engine::Get().trace.Begin(ev);
}

}  // namespace engine

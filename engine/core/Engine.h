#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Data.h"
#include "engine/core/Fields.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/StoreWriter.h"
#include "engine/core/System.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

struct EngineOptions {
    bool headless = true;
    uint64_t seed = 1;
    std::filesystem::path assets;   // the read-only data folder (scenes, templates, art)
    std::filesystem::path dataDir;  // the persistent data folder (preferences, save file)
    std::string tracePath;          // empty: no trace
    bool logToStderr = true;
    int startLevel = 0;  // the level a new game starts at (--level); 0: the game decides
    // The scene shown first: only it is read before CompleteData() (the window's fast
    // start). None: the whole data folder is read and checked at once.
    std::optional<int> firstScene;
};

/// The platform core: one per process run. RunFrame() fixes the order of everything in
/// a frame; docs/engine.md lists it.
class Engine {
public:
    /// Opens the data and the stores; throws DataError for a bad data folder.
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. Only valid while one exists.
    static Engine& Get() { return *current_; }
    static bool Exists() { return current_ != nullptr; }

    Clock clock;
    Rng random;
    Trace trace;
    StoreWriter stores;  // every write of a persistent store goes through it
    Prefs prefs;
    Input input;
    Data data;
    Scheduler routines;
    World world;  // declared last: objects die before the services they use

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    void AddSystem(std::unique_ptr<System> s);
    /// Reads the scenes left by `firstScene` and has every system check the whole data
    /// folder; throws DataError on the first fault. Nothing to do when all is read.
    void CompleteData();
    /// The system of type `T`, or nullptr; searched once per type, then remembered.
    template <class T>
    T* FindSystem() const {
        const size_t id = SystemTypeId<T>();
        if (id >= found_.size()) found_.resize(id + 1);
        if (!found_[id]) {
            found_[id] = nullptr;
            for (auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    found_[id] = t;
                    break;
                }
        }
        return static_cast<T*>(*found_[id]);
    }

    /// Loads scene `n` at the end of this frame.
    void LoadScene(int n) { requestedScene_ = n; }
    /// Loads scene `n` now (start-up and tests); throws DataError if it is missing or bad.
    void LoadSceneNow(int n);
    int activeScene() const { return activeScene_; }
    /// Demo play: the autoplayer plays scene `n` at the end of this frame, and the first
    /// input of a person, or a return to the current scene, ends it (back to this scene).
    /// While it plays, nothing persistent is written and no ad is asked for.
    void StartDemo(int n);
    bool demo() const { return demoReturn_ >= 0; }
    /// What plays a demo: called before each of its frames to queue that frame's inputs.
    using Autoplayer = std::function<void()>;
    /// How a demo's autoplayer is made (the shell's bot registers itself at start-up).
    static void SetAutoplayerMaker(std::function<Autoplayer(Engine&)> make) {
        AutoplayerMaker() = std::move(make);
    }

    /// A copy of template `t` at world position `pos`, under `parent` if given. Its
    /// components are awoken now and started after the current phase. nullptr (and a log
    /// line) for an unknown template.
    GameObject* Instantiate(const TemplateRef& t, Vec3 pos, float rotation = 0,
                            GameObject* parent = nullptr);
    /// Builds objects from an inline description (tests, tools).
    GameObject* Instantiate(const nlohmann::json& desc, GameObject* parent = nullptr);
    void Destroy(GameObject& go) { world.Destroy(go); }

    /// Runs one frame of 1/60 s.
    void RunFrame();
    void SetInputScript(InputScript script) { script_ = std::move(script); }

    /// Whether the engine still calls `c` (its object is active and not being removed).
    bool CanCall(const Component& c) const;
    /// Awakes the components of an object that is active now and queues its Start.
    void Awaken(GameObject& go);
    void OnActiveChanged(GameObject& go);
    void WriteLog(std::string_view text);
    /// Writes the queued stores now (the app leaves the screen, the run ends) and logs
    /// the writes that failed.
    void FlushStores();

private:
    void StartPending() {
        if (!toStart_.empty()) StartQueued();
    }
    void StartQueued();
    /// Builds the walks again if the world's objects or components have changed.
    void RefreshCalls();
    void RemoveDestroyed();
    /// Writes how many live objects hold each kind of component, so a trace can show
    /// what a scene holds as it starts.
    void TraceCensus();
    void StepDemo();
    void EndDemo();
    /// Builds every description `each` hands its callback, in order, under `parent`.
    using Descriptions = std::function<void(const std::function<void(const nlohmann::json&)>&)>;
    std::vector<GameObject*> BuildAll(const Descriptions& each, GameObject* parent,
                                      const std::string& where);

    static size_t NextSystemTypeId() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t SystemTypeId() {
        static const size_t id = NextSystemTypeId();
        return id;
    }

    static std::function<Autoplayer(Engine&)>& AutoplayerMaker() {
        static std::function<Autoplayer(Engine&)> make;
        return make;
    }
    static Engine* current_;
    EngineOptions options_;
    std::vector<std::unique_ptr<System>> systems_;
    mutable std::vector<std::optional<System*>> found_;  // FindSystem's answers by type id
    std::vector<ObjectHandle> toStart_;
    /// The components one per-frame call goes to, in the world's order (objects by
    /// creation, then their components), cut into runs of one type; each run is called by
    /// its type's own loop.
    struct Walk {
        struct Run {
            ComponentType::CallEach call;
            size_t begin, count;
        };
        std::vector<Component*> components;
        std::vector<Run> runs;
        void Clear();
        void Add(Component* c, ComponentType::CallEach call);
        void Call() const;
    };
    // Types with their own Update, and with their own OnFrameEnd; built again when the
    // world's objects or components change.
    Walk updates_;
    Walk frameEnds_;
    uint64_t callsBuiltAt_ = ~uint64_t{0};
    std::optional<InputScript> script_;
    int activeScene_ = -1;
    int requestedScene_ = -1;
    Autoplayer autoplayer_;  // plays while demo()
    int demoReturn_ = -1;    // the scene a demo goes back to; -1: no demo
};

/// Free helpers that read like the game's vocabulary: the game's one way into the running
/// engine (with Time, Random, Log and TraceEvent beside their services).
GameObject* Instantiate(const TemplateRef& t, Vec3 pos, float rotation = 0,
                        GameObject* parent = nullptr);
void Destroy(GameObject& go);
GameObject* FindWithTag(const std::string& tag);
GameObject* Find(const std::string& name);
/// Whether the engine still calls `c`: its object is active and not being removed.
bool CanCall(const Component& c);

/// The stored preferences: an integer per key, written to disk at every change.
int GetPref(const std::string& key, int fallback = 0);
void SetPref(const std::string& key, int value);

/// The level the command line asks a new game to start at; 0 when it asks none.
int StartLevel();

/// Loads scene `n` at the end of this frame.
void LoadScene(int n);
/// The number of the scene loaded last; -1 before the first.
int ActiveScene();

/// Demo play of scene `n` from the end of this frame (Engine::StartDemo).
void StartDemo(int n);
/// Whether a demo plays: nothing persistent is written and no ad is shown.
bool InDemo();
/// Whether a key, button or pointer input came this frame.
bool InputTouched();

/// Queues `bytes` as the new contents of the store `file` for the engine's store writer;
/// `failure` is the log line if the write fails.
void PutStore(const std::filesystem::path& file, std::string bytes, std::string failure);
/// The contents queued for `file` and not yet on disk, if any.
std::optional<std::string> QueuedStore(const std::filesystem::path& file);

/// The read-only data folder's contents.
const Data& GameData();
/// The persistent data folder (preferences, save file); empty when there is none.
const std::filesystem::path& DataDir();

}  // namespace engine

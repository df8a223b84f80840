#pragma once
// The engine instance: every object, scene and per-engine service, and the frame loop.
//
// One Step(dt) runs, in this order (tests rely on it):
//  1 Input       input snapshot and UI hit testing (handlers of Phase::Input)
//  2 Fixed       Start of components that have not started yet, then 0..n fixed steps of FixedDeltaTime() scaled seconds: Phase::Physics
//                handlers (physics, triggers, collisions), FixedUpdate of components, then
//                Phase::FixedUpdate handlers (fixed-step tasks and streams)
//  3 Update      Start of components enabled since step 2, Update (components created
//                during this frame's Update start on the next frame), then Phase::Update handlers
//                (resumed tasks in FIFO order, per-frame streams)
//  4 Animate     Phase::Animate handlers: animators with their events, particles, tweens
//  5 LateUpdate  LateUpdate of components, then Phase::LateUpdate handlers
//  6 End         Phase::EndOfFrame handlers, due delayed destroys, deferred destroys,
//                then scene loads and unloads in the order asked, then Phase::FrameEnd
//                handlers: the frame's last word, when nothing of it can change any more
//                (the save store writes there)
//  7 Draw        done by the front end after Step returns
//
// Exactly one engine is current at a time (the newest one alive); game code reaches it
// through Engine::Current() and the free functions of the engine's modules.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

enum class Phase { Input, Physics, FixedUpdate, Update, Animate, LateUpdate, EndOfFrame, FrameEnd };

// Per-engine state of a module, made on first use by Engine::Service<T>() and destroyed with
// the engine (newest first).
class Service {
public:
    virtual ~Service() = default;
};

struct FrameTime {
    double time = 0;             // scaled seconds since start
    double unscaledTime = 0;     // real seconds since start (virtual in headless runs)
    double fixedTime = 0;        // scaled time of the current fixed step
    float deltaTime = 0;         // scaled delta of this frame (fixed delta inside fixed steps)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;  // a longer frame is cut to this many scaled seconds
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// What a scene load or unload reports once applied at the end of a frame.
struct SceneOperation {
    std::string sceneName;
    bool isDone = false;
    bool failed = false;
    Scene* scene = nullptr;
    Event<> completed;
};
using SceneOperationRef = std::shared_ptr<SceneOperation>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current() {
        if (!current_) NoEngine();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }
    static Engine* CurrentOrNull() { return current_; }

    // Runs one frame of dt real seconds.
    void Step(float dt);
    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }

    // Phase handlers run in ascending order, then in the order added. Returns an id for
    // RemovePhaseHandler; a handler may be removed while handlers run.
    int AddPhaseHandler(Phase phase, std::function<void()> handler, int order = 0);
    void RemovePhaseHandler(int id);

    template <class T>
    T& GetService() {
        // Each service type has its own slot number, the same in every engine.
        static const size_t slot = NextServiceSlot();
        if (slot < serviceSlots_.size() && serviceSlots_[slot]) return static_cast<T&>(*serviceSlots_[slot]);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = owned.get();
        serviceOrder_.push_back(std::move(owned));
        return ref;
    }

    // Scenes.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // The registered scenes' names, in alphabetical order.
    std::vector<std::string> SceneNames() const;
    SceneOperationRef LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    SceneOperationRef UnloadScene(Scene* scene);
    // Builds the scene now instead of at the end of the frame; for start-up and tests.
    Scene* LoadSceneImmediate(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool SetActiveScene(Scene* scene);
    Scene* ActiveScene() const { return active_; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;  // in load order, the persistent one excluded
    Scene& PersistentScene() { return *persistent_; }

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;  // old (may be null), new

    // Objects (used by Object, Destroy and the find functions).
    Object* CreateObject(std::string name, Object* parent);
    void RequestDestroy(Object* object);
    void RequestDestroy(Component* component);
    void RequestDestroy(Object* object, float delaySeconds);
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }
    Scene* SceneForNewObjects() const;

    // Deferred awake bookkeeping (see DeferredAwake).
    void BeginDeferredAwake() { ++deferDepth_; }
    void EndDeferredAwake();
    bool AwakeDeferred() const { return deferDepth_ > 0; }
    void NoteComponentAdded(Component* c);
    // A component's OnEnable is about to run (it is active and enabled now), or its OnDisable
    // (it no longer is); the frame's hook lists follow.
    void ComponentEnabled(Component* c);
    void ComponentDisabled(Component* c);

    // Destroys every object of every scene now (the persistent scene too); the engine's
    // destructor calls it.
    void DestroyEverything();

private:
    struct PhaseHandler {
        int id;
        int order;
        std::function<void()> fn;
        bool live = true;
    };
    struct PendingSceneOp {
        bool load;
        std::string name;
        LoadSceneMode mode;
        Scene* scene;
        SceneOperationRef op;
    };
    struct DelayedDestroy {
        Handle<Object> object;
        double at;
    };

    [[noreturn]] static void NoEngine();
    static size_t NextServiceSlot();
    void RunPhase(Phase phase);
    void RunStarts();
    template <class F>
    void RunHook(ComponentList& list, F call);
    void Leave(Component* c);
    void FlushDestroys();
    void FlushSceneOps();
    void DestroyNow(const std::vector<Object*>& roots);
    void DestroyComponentNow(Component* c);
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadNow(Scene* scene);
    void CompactComponents();

    FrameTime time_;
    std::map<Phase, std::vector<std::shared_ptr<PhaseHandler>>> phases_;
    int nextHandlerId_ = 1;

    std::vector<Service*> serviceSlots_;
    std::vector<std::unique_ptr<Service>> serviceOrder_;

    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<PendingSceneOp> sceneOps_;

    std::vector<std::unique_ptr<Object>> objects_;
    uint64_t componentCount_ = 0;  // components made so far: the next one's creation number
    // Active and enabled components: those still to start, and those with each hook.
    ComponentList starting_, fixedUpdating_, updating_, lateUpdating_;
    bool objectsFreed_ = false;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayed_;
    int deferDepth_ = 0;
    std::vector<Handle<Object>> deferredObjects_;

    Engine* previous_ = nullptr;
    static inline Engine* current_ = nullptr;
};

}  // namespace engine

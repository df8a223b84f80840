#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/Template.h"
#include "engine/log/Log.h"

namespace engine {

// The engine that was current is kept in previous_ before current_ is overwritten, so engines nest
// and the destructor can restore the outer one. The persistent scene takes handle 1 and stays out
// of scenes_, so scene lookups and Single loads pass it by.
Engine::Engine() : previous_(current_) {
    current_ = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++);
    persistent_->loaded_ = true;
    persistent_->persistent_ = true;
}

Engine::~Engine() {
    DestroyEverything();
    // Whatever the last destroys made goes with the object list, unseen by its scene.
    for (auto& s : scenes_) s->roots_.clear();
    persistent_->roots_.clear();
    // Services go newest first: a later service may use an earlier one while it shuts down.
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    serviceSlots_.clear();
    current_ = previous_;
}

void Engine::NoEngine() { throw std::logic_error("no engine is running"); }

// The counter is shared by all engines. GetService keeps the number in a static per type, so a
// type uses the same slot index in each engine.
size_t Engine::NextServiceSlot() {
    static size_t next = 0;
    return next++;
}

int Engine::AddPhaseHandler(Phase phase, std::function<void()> handler, int order) {
    int id = nextHandlerId_++;
    auto& list = phases_[phase];
    auto h = std::make_shared<PhaseHandler>(PhaseHandler{id, order, std::move(handler), true});
    // upper_bound places the handler after those of equal order: with orders 0, 0, 5, a new 0 goes
    // to index 2.
    auto pos = std::upper_bound(list.begin(), list.end(), order,
                                [](int o, const std::shared_ptr<PhaseHandler>& x) { return o < x->order; });
    list.insert(pos, h);
    return id;
}

void Engine::RemovePhaseHandler(int id) {
    for (auto& [phase, list] : phases_) {
        // Erasing from the list is not enough, because a running RunPhase holds its own copy. The
        // shared live flag stops a handler removed mid-pass from still being called.
        for (auto& h : list)
            if (h->id == id) h->live = false;
        list.erase(std::remove_if(list.begin(), list.end(), [id](auto& h) { return h->id == id; }), list.end());
    }
}

void Engine::RunPhase(Phase phase) {
    auto it = phases_.find(phase);
    if (it == phases_.end() || it->second.empty()) return;
    // Handlers may add or remove others, which would invalidate iterators into the real list. One
    // added during the pass is first called the next time this phase runs.
    auto snapshot = it->second;
    for (auto& h : snapshot)
        if (h->live) h->fn();
}

// Calls a per-frame hook of every started component of the list that is not going.
template <class F>
void Engine::RunHook(ComponentList& list, F call) {
    // UINT64_MAX means no creation limit. A component enabled during this pass may be met, but it
    // is skipped until RunStarts has set started_.
    list.Walk(UINT64_MAX, [&](Component* c) {
        if (c->started_ && !c->destroyRequested_) call(c);
    });
}

// Creation numbers begin at 1, so the limit componentCount_ + 1 takes in what exists now: after
// five components it is 6, and a sixth made by some Start ends the walk.
void Engine::RunStarts() {
    if (starting_.Empty()) return;
    // Components made during this pass start in the next one.
    starting_.Walk(componentCount_ + 1, [this](Component* c) {
        if (c->started_ || c->destroyRequested_ || !c->IsActiveAndEnabled()) return;
        // Marked and unlisted before the call, so a component that disables and re-enables itself
        // inside Start is not put back in starting_ and started twice.
        c->started_ = true;
        starting_.Remove(c->sequence_);
        c->Start();
    });
}

// Runs before OnEnable, so enabledCalled_ is already set if that hook disables or destroys the
// component. Insert sorts by creation number, so a component that is re-enabled regains its old
// place.
void Engine::ComponentEnabled(Component* c) {
    c->enabledCalled_ = true;
    if (!c->started_) starting_.Insert(c->sequence_, c);
    if (c->hooks_ & Component::FixedUpdateHook) fixedUpdating_.Insert(c->sequence_, c);
    if (c->hooks_ & Component::UpdateHook) updating_.Insert(c->sequence_, c);
    if (c->hooks_ & Component::LateUpdateHook) lateUpdating_.Insert(c->sequence_, c);
}

void Engine::ComponentDisabled(Component* c) {
    c->enabledCalled_ = false;
    Leave(c);
}

// Remove ignores a number that is not listed, so this may be called again for a component that
// already left, as DestroyComponentNow does.
void Engine::Leave(Component* c) {
    starting_.Remove(c->sequence_);
    if (c->hooks_ & Component::FixedUpdateHook) fixedUpdating_.Remove(c->sequence_);
    if (c->hooks_ & Component::UpdateHook) updating_.Remove(c->sequence_);
    if (c->hooks_ & Component::LateUpdateHook) lateUpdating_.Remove(c->sequence_);
}

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    FrameTime& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    float frameDelta = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = frameDelta;
    t.time += frameDelta;

    // 1
    RunPhase(Phase::Input);

    // 2 (components that have not started do so before their first FixedUpdate)
    RunStarts();
    t.fixedAccumulator += frameDelta;
    const double eps = 1e-7;
    while (t.fixedDeltaTime > 0 && t.fixedAccumulator + eps >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        RunPhase(Phase::Physics);
        RunHook(fixedUpdating_, [](Component* c) { c->FixedUpdate(); });
        RunPhase(Phase::FixedUpdate);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // 3
    RunStarts();
    RunHook(updating_, [](Component* c) { c->Update(); });
    RunPhase(Phase::Update);

    // 4
    RunPhase(Phase::Animate);

    // 5
    RunHook(lateUpdating_, [](Component* c) { c->LateUpdate(); });
    RunPhase(Phase::LateUpdate);

    // 6
    RunPhase(Phase::EndOfFrame);
    if (!delayed_.empty()) {
        auto due = delayed_;
        delayed_.clear();
        for (auto& d : due) {
            if (d.at <= t.time) {
                if (Object* o = d.object.Get()) RequestDestroy(o);
            } else if (!d.object.IsDestroyed()) {
                delayed_.push_back(d);
            }
        }
    }
    FlushDestroys();
    FlushSceneOps();
    CompactComponents();
    RunPhase(Phase::FrameEnd);
}

// A scene under construction wins over the active one, so an additive load gets its own objects
// although another scene stays active.
Scene* Engine::SceneForNewObjects() const {
    if (building_) return building_;
    return active_;
}

Object* Engine::CreateObject(std::string name, Object* parent) {
    Scene* scene = parent ? parent->scene_ : SceneForNewObjects();
    if (!scene) {
        // Nothing loaded yet: like an editor's untitled scene, so objects always have a home.
        auto s = std::make_unique<Scene>("Untitled", nextSceneHandle_++);
        s->loaded_ = true;
        scene = s.get();
        scenes_.push_back(std::move(s));
        active_ = scene;
    }
    auto obj = std::unique_ptr<Object>(new Object(std::move(name), scene));
    Object* raw = obj.get();
    raw->engineIndex_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(raw);
    } else {
        scene->AddRoot(raw);
    }
    if (deferDepth_ > 0) deferredObjects_.emplace_back(raw);
    return raw;
}

void Engine::NoteComponentAdded(Component* c) { c->sequence_ = ++componentCount_; }

void Engine::EndDeferredAwake() {
    assert(deferDepth_ > 0);
    // Only the outermost scope wakes objects; a template built inside a scene builder waits for
    // the whole scene.
    if (--deferDepth_ > 0) return;
    auto objects = std::move(deferredObjects_);
    deferredObjects_.clear();
    for (auto& h : objects) {
        Object* o = h.Get();
        if (!o || o->dead_ || !o->ActiveInHierarchy()) continue;
        // Walks by index and rereads the size, because Awake may add components and so move the
        // vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ || c->destroyRequested_) continue;
            c->awoken_ = true;
            c->Awake();
            // Checked again after Awake, which may have disabled or destroyed the component,
            // deactivated the object, or already led to its being enabled.
            if (c->enabled_ && !c->enabledCalled_ && !c->destroyRequested_ && o->ActiveInHierarchy()) {
                ComponentEnabled(c);
                c->OnEnable();
            }
        }
    }
}

// Marks and queues the whole subtree at once, but no hook runs until FlushDestroys. The flag makes
// repeated requests harmless, and children enter the queue before their parent.
void Engine::RequestDestroy(Object* object) {
    if (!object || object->dead_ || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    for (auto& c : object->components_) c->destroyRequested_ = true;
    object->ComponentsChanged();
    for (auto* ch : object->children_) RequestDestroy(ch);
    destroyQueue_.push_back(object);
}

void Engine::RequestDestroy(Component* component) {
    if (!component || component->dead_ || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    component->object_->ComponentsChanged();
    componentDestroyQueue_.push_back(component);
}

void Engine::RequestDestroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) return RequestDestroy(object);
    // The deadline is in scaled time: a delay of 2 asked at time 10 falls due at 12, and waits
    // longer in real time while timeScale is below 1.
    delayed_.push_back({Handle<Object>(object), time_.time + delaySeconds});
}

void Engine::FlushDestroys() {
    // OnDestroy may ask for more destroys; keep going until none are left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Single components go before objects, because an object in the same round may own a
        // queued component and would free it first. Both queues are moved out so hooks can add to
        // fresh ones.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto* c : comps) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        DestroyNow(objs);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->dead_) return;
    if (c->enabledCalled_) {
        ComponentDisabled(c);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->dead_ = true;
    Leave(c);
    c->MarkDead();
    // Read before the erase below, which frees the component.
    Object* o = c->object_;
    auto& list = o->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    o->ComponentsChanged();
}

namespace {
void CollectTree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (auto* ch : o->Children()) CollectTree(ch, out);
}
}  // namespace

// Everything destroyed together (one frame's destroys, a scene unload, the engine's end)
// goes through each step as a whole: every OnDisable, then every OnDestroy, then the freeing.
// A component may still reach another one that goes in the same batch from its hooks.
void Engine::DestroyNow(const std::vector<Object*>& roots) {
    std::vector<Object*> tree;
    for (Object* root : roots)
        if (root && !root->dead_) CollectTree(root, tree);
    std::sort(tree.begin(), tree.end());
    tree.erase(std::unique(tree.begin(), tree.end()), tree.end());
    // Back to creation order, so hooks run in a repeatable order.
    std::sort(tree.begin(), tree.end(), [](Object* a, Object* b) { return a->engineIndex_ < b->engineIndex_; });
    std::vector<Handle<Object>> handles(tree.begin(), tree.end());
    for (auto* o : tree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) c->destroyRequested_ = true;
        o->ComponentsChanged();
    }
    for (auto& h : handles) {
        Object* o = h.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledCalled_) {
                ComponentDisabled(c);
                c->OnDisable();
            }
        }
    }
    for (auto& h : handles) {
        Object* o = h.Get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && !c->dead_) c->OnDestroy();
        }
    }
    // Children made during OnDestroy go too.
    std::vector<Object*> all;
    for (auto& h : handles)
        if (Object* o = h.Get()) CollectTree(o, all);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (auto* o : all) {
        o->dead_ = true;
        if (!o->parent_ && o->scene_) o->scene_->RemoveRoot(o);
    }
    for (auto* o : all) {
        if (Object* p = o->parent_; p && !p->dead_) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
            o->parent_ = nullptr;
        }
    }
    for (auto* o : all) {
        for (auto& c : o->components_) {
            c->dead_ = true;
            Leave(c.get());
            c->MarkDead();
        }
        o->MarkDead();
    }
    for (auto* o : all) {
        size_t idx = o->engineIndex_;
        if (idx < objects_.size() && objects_[idx].get() == o) {
            objects_[idx].reset();
            objectsFreed_ = true;
        }
    }
}

void Engine::CompactComponents() {
    if (objectsFreed_) {
        objectsFreed_ = false;
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->engineIndex_ = static_cast<uint32_t>(i);
    }
    for (ComponentList* list : {&starting_, &fixedUpdating_, &updating_, &lateUpdating_}) list->Compact();
}

void Engine::DestroyEverything() {
    // Roots are enough, as RequestDestroy descends to the children.
    for (auto& o : objects_)
        if (o && !o->parent_ && !o->dead_) RequestDestroy(o.get());
    FlushDestroys();
    CompactComponents();
}

// Scenes ------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& entry : builders_) names.push_back(entry.first);
    return names;
}

SceneOperationRef Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    sceneOps_.push_back({true, name, mode, nullptr, op});
    return op;
}

SceneOperationRef Engine::UnloadScene(Scene* scene) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = scene ? scene->Name() : "";
    op->scene = scene;
    // A null scene is accepted here; it matches nothing in scenes_ later, so the operation ends as
    // failed.
    sceneOps_.push_back({false, op->sceneName, LoadSceneMode::Single, scene, op});
    return op;
}

Scene* Engine::LoadSceneImmediate(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        log::Error("Scene '" + name + "' does not exist; staying where we are");
        return nullptr;
    }
    Scene* s = BuildScene(name, mode);
    FlushDestroys();
    CompactComponents();
    return s;
}

bool Engine::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene->persistent_) return false;
    // Already active counts as success, but no event goes out.
    if (scene == active_) return true;
    Scene* old = active_;
    active_ = scene;
    activeSceneChanged.Emit(old, scene);
    return true;
}

Scene* Engine::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

void Engine::FlushSceneOps() {
    // Loops because a completed listener may ask for another load or unload, which is then handled
    // in this same flush.
    while (!sceneOps_.empty()) {
        auto ops = std::move(sceneOps_);
        sceneOps_.clear();
        for (auto& p : ops) {
            if (p.load) {
                if (!HasScene(p.name)) {
                    log::Error("Scene '" + p.name + "' does not exist; staying where we are");
                    p.op->failed = true;
                } else {
                    p.op->scene = BuildScene(p.name, p.mode);
                }
            } else {
                bool found = false;
                // Compares pointers before touching the scene, since an earlier operation in the
                // queue may have freed it.
                for (auto& s : scenes_) found = found || s.get() == p.scene;
                if (!found || !p.scene->loaded_) {
                    log::Error("Cannot unload scene '" + p.name + "': it is not loaded");
                    p.op->failed = true;
                } else {
                    UnloadNow(p.scene);
                }
            }
            FlushDestroys();
            // Failed operations also become done and emit completed, so listeners must look at
            // failed.
            p.op->isDone = true;
            p.op->completed.Emit();
        }
    }
}

void Engine::UnloadNow(Scene* scene) {
    for (auto* root : scene->RootObjects()) RequestDestroy(root);
    FlushDestroys();
    scene->loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    // Keeps the record alive for the two events below after it has left scenes_.
    std::unique_ptr<Scene> keep;
    if (it != scenes_.end()) {
        keep = std::move(*it);
        scenes_.erase(it);
    }
    if (active_ == scene) {
        // The earliest loaded scene left takes over. With none left, active_ becomes null without
        // an event, and the next CreateObject makes an untitled scene.
        Scene* next = scenes_.empty() ? nullptr : scenes_.front().get();
        active_ = next;
        if (next) activeSceneChanged.Emit(scene, next);
    }
    sceneUnloaded.Emit(*scene);
}

Scene* Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    // A copy, so the builder may register its own name again while it runs. at throws for an
    // unknown name, so callers check HasScene first.
    auto builder = builders_.at(name);
    std::vector<std::unique_ptr<Scene>> unloaded;
    Scene* oldActive = active_;
    if (mode == LoadSceneMode::Single) {
        // Keep the old scenes' records until the new scene's events have gone out.
        auto old = LoadedScenes();
        active_ = nullptr;
        for (Scene* s : old) {
            for (auto* root : s->RootObjects()) RequestDestroy(root);
            FlushDestroys();
            s->loaded_ = false;
            sceneUnloaded.Emit(*s);
        }
        for (auto& s : scenes_) unloaded.push_back(std::move(s));
        scenes_.clear();
    }
    auto owned = std::make_unique<Scene>(name, nextSceneHandle_++);
    Scene* scene = owned.get();
    scenes_.push_back(std::move(owned));
    scene->loaded_ = true;
    // Objects made by the builder, and by the Awake hooks that run when it is done, belong to
    // the new scene.
    Scene* outer = building_;
    building_ = scene;
    {
        // The block ends the deferral while building_ still points here, which is what puts
        // objects made in Awake into this scene.
        DeferredAwake awake;
        builder(*scene);
    }
    building_ = outer;
    // An additive scene becomes active only when there is no active one.
    if (mode == LoadSceneMode::Single || !active_) {
        active_ = scene;
        activeSceneChanged.Emit(oldActive, scene);
    }
    sceneLoaded.Emit(*scene, mode);
    return scene;
}

// Templates -----------------------------------------------------------------

DeferredAwake::DeferredAwake() { Engine::Current().BeginDeferredAwake(); }
DeferredAwake::~DeferredAwake() { Engine::Current().EndDeferredAwake(); }

// The deferral opens before the root is made and closes on return, so Awake already sees the given
// position and rotation. These are set after the builder and override its own; nullopt leaves them
// as built.
Object* Template::Build(Object* parent, std::optional<Vec3> position, std::optional<Quat> rotation) const {
    DeferredAwake awake;
    Object* root = Object::Create(name_, parent);
    if (builder_) builder_(*root);
    if (position) root->GetTransform().SetPosition(*position);
    if (rotation) root->GetTransform().SetRotation(*rotation);
    return root;
}

Object* Template::Instantiate(Object* parent) const { return Build(parent, std::nullopt, std::nullopt); }
Object* Template::Instantiate(Vec3 position, Quat rotation, Object* parent) const {
    return Build(parent, position, rotation);
}

}  // namespace engine

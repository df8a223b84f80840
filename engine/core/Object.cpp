/*
 * Keeps the object tree and drives the activation hooks of the components on it. An object has its
 * own switch and an effective flag that also depends on its ancestors; changes from SetActive and
 * SetParent go through SetActiveInHierarchy, which updates flags, and then PropagateActivation,
 * which calls hooks. Attach and SetEnabled apply the same conditions to a single component.
 * Creation, destruction and hook bookkeeping go to the current Engine, so one must exist. Cloning
 * and name lookup are built on top of this tree.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"

namespace engine {

Object::Object(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}
Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

// Flags only, no hooks. A child switched off itself is skipped with its subtree, as its effective
// flag is already false.
void Object::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    for (Object* ch : children_)
        if (ch->activeSelf_) ch->SetActiveInHierarchy(active);
}

void Object::SetActive(bool active) {
    if (active == activeSelf_ || dead_) return;
    bool before = activeInHierarchy_;
    activeSelf_ = active;
    ++stateVersion_;
    // Under an inactive parent, SetActive(true) gives before = false and after = false: the switch
    // is stored and no hook runs. When the parent is activated later, the recursion sees
    // activeSelf_ and brings this object along.
    bool after = active && (!parent_ || parent_->activeInHierarchy_);
    if (before == after) return;
    // The whole subtree knows its new state before any hook runs.
    SetActiveInHierarchy(after);
    PropagateActivation(after);
}

void Object::PropagateActivation(bool nowActive) {
    Engine& engine = Engine::Current();
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The raw pointer stays valid if a hook adds a component and components_ reallocates,
        // since the component itself does not move.
        Component* c = components_[i].get();
        if (c->destroyRequested_ || c->dead_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                // While awakes are deferred the component stays unawoken, and OnEnable is held
                // back with it so that it cannot run before Awake.
                if (engine.AwakeDeferred()) continue;
                c->awoken_ = true;
                c->Awake();
            }
            // Checked again after Awake, which may have disabled the component or deactivated the
            // object. enabledCalled_ prevents a second OnEnable if a nested call already made it.
            if (c->enabled_ && !c->enabledCalled_ && ActiveInHierarchy()) {
                engine.ComponentEnabled(c);
                c->OnEnable();
            }
        } else if (c->enabledCalled_) {
            engine.ComponentDisabled(c);
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Object* ch = children_[i];
        if (ch->activeSelf_ && !ch->dead_) ch->PropagateActivation(nowActive);
    }
}

// Takes ownership. The back pointers and the list entry are in place before Awake, so the hook can
// already use its object. On an inactive object Awake waits for PropagateActivation.
void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // Points at the object's own flag, so the component sees later activation changes without
    // being told.
    raw->objectActive_ = &activeInHierarchy_;
    components_.push_back(std::move(c));
    ComponentsChanged();
    Engine& engine = Engine::Current();
    engine.NoteComponentAdded(raw);
    if (engine.AwakeDeferred() || !ActiveInHierarchy()) return;
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->enabledCalled_ && !raw->destroyRequested_ && ActiveInHierarchy()) {
        engine.ComponentEnabled(raw);
        raw->OnEnable();
    }
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto* ch : children_) ch->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) {
        log::Error("SetParent: an object cannot become a child of its own descendant");
        return;
    }
    // The world pose is read before relinking, because afterwards it would be computed from the
    // new parent.
    Vec3 pos = transform_.Position();
    Quat rot = transform_.Rotation();
    Vec3 scale = transform_.LossyScale();
    bool wasActive = activeInHierarchy_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (scene_) {
        // A root is listed by its scene and a child by its parent, so the old entry has to go
        // before the new one is made.
        scene_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->scene_ != scene_) SetSceneRecursive(parent->scene_);
    } else if (scene_) {
        scene_->AddRoot(this);
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        // Local scale is world scale divided by the parent's, per axis: world 6 under a parent of
        // 2 gives 3. On an axis where the parent's scale is 0, the world value is used as it is.
        Vec3 ps = parent ? parent->transform_.LossyScale() : Vec3::One();
        transform_.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                  ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    transform_.Touch();
    bool nowActive = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (wasActive == nowActive) return;
    SetActiveInHierarchy(nowActive);
    PropagateActivation(nowActive);
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after removal: moving A to 1 in [A, B, C] leaves [B, C] and gives
    // [B, A, C]. Anything past the end is clamped to last place, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    ++stateVersion_;
}

void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Descends one name at a time, taking the first living child that matches, active or not, and
// never backtracks. Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this
// object.
Object* Object::FindChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (auto* ch : cur->children_)
            if (!ch->dead_ && ch->name_ == part) { next = ch; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Strict: an object is not its own child, which is why SetParent tests for itself separately.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    ++Object::stateVersion_;
    // The new value is stored even when no hook may run yet; Attach and PropagateActivation read
    // it once the component awakes.
    if (dead_ || destroyRequested_ || !object_ || !object_->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        Engine::Current().ComponentEnabled(this);
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        Engine::Current().ComponentDisabled(this);
        OnDisable();
    }
}

void Destroy(Object* object) {
    if (object) Engine::Current().RequestDestroy(object);
}
void Destroy(Component* component) {
    if (component) Engine::Current().RequestDestroy(component);
}
void Destroy(Object* object, float delaySeconds) {
    if (object) Engine::Current().RequestDestroy(object, delaySeconds);
}

void DontDestroyOnLoad(Object* object) {
    if (!object) return;
    Object* root = object;
    while (root->Parent()) root = root->Parent();
    if (root != object) log::Warning("DontDestroyOnLoad applies to root objects; moving its root '" + root->Name() + "'");
    Scene& persistent = Engine::Current().PersistentScene();
    if (root->scene_ == &persistent) return;
    // Must come before SetSceneRecursive, which overwrites the scene_ pointer needed to find the
    // old list.
    if (root->scene_) root->scene_->RemoveRoot(root);
    root->SetSceneRecursive(&persistent);
    persistent.AddRoot(root);
}

namespace {
// Callers hold a DeferredAwake, so components are still unawoken when SetEnabled copies their
// flag, and a disabled one gets no stray OnEnable. Components whose Clone returns null are left
// out.
Object* CloneTree(const Object& src, Object* parent) {
    Object* copy = Object::Create(src.Name(), parent);
    copy->SetTag(src.Tag());
    copy->SetLayer(src.Layer());
    copy->SetActive(src.ActiveSelf());
    Transform& t = copy->GetTransform();
    t.SetLocalPosition(src.GetTransform().LocalPosition());
    t.SetLocalRotation(src.GetTransform().LocalRotation());
    t.SetLocalScale(src.GetTransform().LocalScale());
    for (auto& c : src.Components()) {
        if (c->IsDestroyRequested()) continue;
        auto clone = c->Clone();
        if (!clone) continue;
        bool enabled = c->Enabled();
        Component* raw = clone.get();
        copy->AddComponentInstance(std::move(clone));
        raw->SetEnabled(enabled);
    }
    for (auto* ch : src.Children())
        if (!ch->IsDestroyRequested()) CloneTree(*ch, copy);
    return copy;
}
}  // namespace

Object* Instantiate(const Object& original, Object* parent) {
    DeferredAwake scope;
    return CloneTree(original, parent);
}

Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    DeferredAwake scope;
    Object* copy = CloneTree(original, parent);
    // Set while awakes are still deferred, so Awake hooks see the final pose.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    return copy;
}

namespace {
bool Findable(const Object& o) { return !o.IsDestroyRequested() && o.ActiveInHierarchy() && o.GetScene(); }
}  // namespace

// "Arm" matches any active object, "/Arm" just a root, and "Arm/Hand" needs Arm to be a root too,
// then descends with FindChild. If the object found there is inactive, the search goes on with the
// next matching root.
Object* Find(std::string_view nameOrPath) {
    Engine& e = Engine::Current();
    bool rootOnly = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rootOnly) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (auto& o : e.Objects()) {
        if (!o || !Findable(*o) || o->Name() != first) continue;
        if ((rootOnly || !rest.empty()) && o->Parent()) continue;
        if (rest.empty()) return o.get();
        if (Object* found = o->FindChild(rest); found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

std::vector<Object*> FindObjectsWithTag(std::string_view tag) {
    std::vector<Object*> out;
    for (auto& o : Engine::Current().Objects())
        if (o && Findable(*o) && o->Tag() == tag) out.push_back(o.get());
    return out;
}

}  // namespace engine

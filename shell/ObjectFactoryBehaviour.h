#pragma once
// The scene-wide factory of copies of one template object, with a cache of inactive copies so
// that scrolling lists never create objects. T is the product component (carried by the
// template, handed to callers; it must be clonable to be copied), U the concrete factory,
// which derives from ObjectFactoryBehaviour<T, U> and adds nothing.
//
// A copy handed out belongs to the caller until given back with VirtualDestroy; copies never
// given back die with their own parents.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/rx/Subject.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace Pellmora {

template <class T, class U>
class ObjectFactoryBehaviour : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<T> sourceObject;
    bool dontDestroy = false;
    bool destroyCacheOnFactoryDestroy = true;
    // A preload waits one frame after every this many copies; 0 or less never waits.
    int32_t yieldCheckCountOnPreload = 4;

    ObjectFactoryBehaviour() { CacheStack.reserve(256); }

    // The scene's factory of type U: the stored one while its object lives, else the first
    // live, active one found in the loaded scenes (stored from then on); null when none.
    static U* Instance() {
        if (U* u = instance_.Get(); u && !u->IsDestroyRequested()) return u;
        instance_.Reset();
        if (!engine::Engine::HasCurrent()) return nullptr;
        for (const auto& o : engine::Engine::Current().Objects()) {
            if (!o || o->IsDestroyRequested() || !o->ActiveInHierarchy()) continue;
            if (U* u = o->template GetComponent<U>()) {
                instance_.Reset(u);
                return u;
            }
        }
        return nullptr;
    }

    int PreloadedCount() const { return static_cast<int>(CacheStack.size()); }
    bool IsRunning() const { return IsRunning_; }
    // Each copy taken out of the cache (new copies are not announced).
    engine::rx::Observable<T*> OnRecycled() const { return _onRecycledSubject.AsObservable(); }

    // A cached copy (placed, announced, inactive) or, with none, a new copy of the template
    // in the template's own active state.
    virtual T* CreateOrGetFromCache(engine::Vec3 position, engine::Quat rotation, engine::Transform* parent) {
        while (!CacheStack.empty()) {
            engine::Handle<T> top = CacheStack.back();
            CacheStack.pop_back();
            T* copy = top.Get();
            if (!copy) break;  // destroyed while cached: make a new one instead
            engine::Object& obj = copy->GetObject();
            obj.SetParent(parent ? &parent->GetObject() : nullptr, true);
            obj.GetTransform().SetRotation(rotation);
            obj.GetTransform().SetPosition(position);
            _onRecycledSubject.OnNext(copy);
            obj.SetActive(false);
            return copy;
        }
        return NewCopy(position, rotation, parent ? &parent->GetObject() : nullptr);
    }

    // Gives a copy back: under the factory at the origin, inactive, on top of the cache.
    virtual void VirtualDestroy(T* objOfGotoCache) {
        if (!objOfGotoCache || !objOfGotoCache->IsAlive() || objOfGotoCache->IsDestroyRequested()) return;
        engine::Object& obj = objOfGotoCache->GetObject();
        obj.SetParent(&GetObject(), true);
        obj.GetTransform().SetRotation(engine::Quat::Identity());
        obj.GetTransform().SetPosition(engine::Vec3::Zero());
        obj.SetActive(false);
        CacheStack.emplace_back(objOfGotoCache);
    }

    // Adds preloadNum inactive copies to the cache, spread over frames. A second request
    // while one runs is dropped. Ends (cancelled) when the factory is destroyed or the token
    // is cancelled.
    engine::task::Task<void> PreloadAsync(int preloadNum, engine::task::CancellationToken cancellationToken = {}) {
        if (IsRunning_) co_return;
        IsRunning_ = true;
        auto local = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
            {engine::task::GetCancellationTokenOnDestroy(*this), cancellationToken});
        // However it ends, the next preload may run (the factory is still alive here even
        // when its destruction is what ended this one).
        struct Finish {
            ObjectFactoryBehaviour* self;
            engine::task::CancellationTokenSource source;
            ~Finish() {
                source.Cancel();
                source.Dispose();
                self->IsRunning_ = false;
            }
        } finish{this, local};
        int counter = 0;
        while (counter < preloadNum && !local.IsCancellationRequested()) {
            T* copy = NewCopy(engine::Vec3::Zero(), engine::Quat::Identity(), &GetObject());
            if (!copy) break;
            copy->GetObject().SetActive(false);
            CacheStack.emplace_back(copy);
            ++counter;
            if (yieldCheckCountOnPreload > 0 && counter % yieldCheckCountOnPreload == 0)
                co_await engine::task::NextFrame(local.Token());
        }
    }

    // Empties the cache, destroying the copies that still exist.
    void DestroyCacheAll() {
        auto all = std::move(CacheStack);
        CacheStack.clear();
        CacheStack.reserve(256);
        for (auto& h : all)
            if (T* t = h.Get()) engine::Destroy(&t->GetObject());
    }

protected:
    void Awake() override {
        if (Instance() != static_cast<U*>(this)) {
            engine::Destroy(&GetObject());
            return;
        }
        if (dontDestroy) {
            engine::Object& o = GetObject();
            while (o.Parent()) o.SetParent(o.Parent()->Parent(), true);
            engine::DontDestroyOnLoad(&Instance()->GetObject());
        }
    }

    void OnDestroy() override {
        _onRecycledSubject.Dispose();
        if (destroyCacheOnFactoryDestroy) DestroyCacheAll();
    }

    std::vector<engine::Handle<T>> CacheStack;
    bool IsRunning_ = false;
    engine::rx::Subject<T*> _onRecycledSubject;

private:
    T* NewCopy(engine::Vec3 position, engine::Quat rotation, engine::Object* parent) {
        T* source = sourceObject.Get();
        if (!source) {
            engine::log::Errorf("{}: no template object to copy", GetObject().Name());
            return nullptr;
        }
        engine::Object* copy = engine::Instantiate(source->GetObject(), position, rotation, parent);
        T* product = copy ? copy->template GetComponent<T>() : nullptr;
        if (!product) {
            engine::log::Errorf("{}: the copy of {} has no product component", GetObject().Name(),
                                source->GetObject().Name());
            if (copy) engine::Destroy(copy);
        }
        return product;
    }

    static inline engine::Handle<U> instance_;
};

}  // namespace Pellmora

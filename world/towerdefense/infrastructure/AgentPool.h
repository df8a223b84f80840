#pragma once
// A pool of inactive copies of one agent template. Renting takes a waiting copy (or makes a
// new one under the pool's parent), activates it and calls its OnBeforeRent; returning calls
// OnBeforeReturn, deactivates it and queues it again. Copies are never destroyed here; one
// destroyed from outside (with its scene) is dropped from the queue when met.
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace Pellmora::World::TowerDefense::Infrastructure {

template <class T>
class AgentPool {
public:
    // The template copied by this pool; one name serves both agent kinds.
    engine::TemplateRef attackerAgentTemplate;
    engine::Object* parent = nullptr;

    AgentPool(engine::TemplateRef agentTemplate, engine::Object* parent)
        : attackerAgentTemplate(std::move(agentTemplate)), parent(parent) {}

    T* Rent() {
        T* copy = nullptr;
        while (!queue_.empty() && !copy) {
            copy = queue_.front().Get();
            queue_.pop_front();
        }
        if (!copy) copy = CreateInstance();
        if (!copy) return nullptr;
        OnBeforeRent(copy);
        return copy;
    }

    void Return(T* copy) {
        if (!copy || !copy->IsAlive()) return;
        for (auto& h : queue_)
            if (h.Get() == copy) return;  // already waiting: a second return must not queue it twice
        OnBeforeReturn(copy);
        queue_.emplace_back(copy);
    }

    int Count() const { return static_cast<int>(queue_.size()); }

    // Makes copies ahead of time until `preloadCount` wait in the pool, `threshold` per frame.
    // The pool or its parent may go while this waits for a frame (a scene unload, a new
    // engine): it then stops without touching either.
    engine::task::Task<void> PreloadAsync(int preloadCount, int threshold) {
        std::weak_ptr<bool> poolAlive = alive_;
        engine::task::CancellationToken token;
        if (parent) token = engine::task::GetCancellationTokenOnDestroy(*parent);
        int made = 0;
        while (Count() < preloadCount) {
            T* copy = CreateInstance();
            if (!copy) co_return;
            copy->GetObject().SetActive(false);
            queue_.emplace_back(copy);
            if (threshold > 0 && ++made % threshold == 0) {
                co_await engine::task::NextFrame(token);
                if (poolAlive.expired()) co_return;
            }
        }
    }

protected:
    T* CreateInstance() {
        if (!attackerAgentTemplate) {
            engine::log::Error("Agent pool without a template");
            return nullptr;
        }
        engine::Object* obj = attackerAgentTemplate->Instantiate(parent);
        T* agent = obj ? obj->GetComponent<T>() : nullptr;
        if (!agent) {
            engine::log::Errorf("Agent template {} has no agent component", attackerAgentTemplate->Name());
            if (obj) engine::Destroy(obj);
        }
        return agent;
    }
    void OnBeforeRent(T* copy) {
        copy->GetObject().SetActive(true);
        copy->OnBeforeRent();
    }
    void OnBeforeReturn(T* copy) {
        copy->OnBeforeReturn();
        copy->GetObject().SetActive(false);
    }

private:
    std::deque<engine::Handle<T>> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Pellmora::World::TowerDefense::Infrastructure

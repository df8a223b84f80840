#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Object.h"

namespace engine {

Scene::~Scene() {
    // Objects still here (made while the scene was being unloaded) belong to no scene now.
    for (Object* o : roots_)
        if (o) o->SetSceneRecursive(nullptr);
}

void Scene::AddRoot(Object* o) {
    // A new object comes after every other; one made a root again may not.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (!*it) continue;
        if ((*it)->engineIndex_ > o->engineIndex_) outOfOrder_ = true;
        break;
    }
    o->rootSlot_ = static_cast<uint32_t>(roots_.size());
    roots_.push_back(o);
}

void Scene::RemoveRoot(Object* o) {
    assert(o->rootSlot_ < roots_.size() && roots_[o->rootSlot_] == o);
    roots_[o->rootSlot_] = nullptr;
    // Keep the list from filling up with empty slots when nobody reads it.
    if (++emptySlots_ > 32 && emptySlots_ > roots_.size() / 2) Tidy();
}

void Scene::Tidy() const {
    if (emptySlots_ == 0 && !outOfOrder_) return;
    std::erase(roots_, nullptr);
    // Creation order: the engine's list keeps it, and so do the places it gives.
    if (outOfOrder_)
        std::sort(roots_.begin(), roots_.end(), [](Object* a, Object* b) { return a->engineIndex_ < b->engineIndex_; });
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = static_cast<uint32_t>(i);
    emptySlots_ = 0;
    outOfOrder_ = false;
}

std::vector<Object*> Scene::RootObjects() const {
    Tidy();
    std::vector<Object*> out;
    out.reserve(roots_.size());
    for (Object* o : roots_)
        if (!o->IsDestroyRequested()) out.push_back(o);
    return out;
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Object;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A loaded scene: a name and its root objects. Scenes are built by code; see SceneManager.
class Scene : public Lifetime {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene() override;
    const std::string& Name() const { return name_; }
    // A number unique to this load of the scene.
    int HandleId() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    // The objects without a parent, in the order they were made; those asked to be destroyed
    // are left out.
    std::vector<Object*> RootObjects() const;

private:
    friend class Engine;
    friend class Object;
    friend void DontDestroyOnLoad(Object* object);
    // The scene keeps its roots as they come and go (a root leaves an empty slot); the list is
    // put back in creation order when read.
    void AddRoot(Object* o);
    void RemoveRoot(Object* o);
    void Tidy() const;

    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool persistent_ = false;
    mutable std::vector<Object*> roots_;
    mutable size_t emptySlots_ = 0;
    mutable bool outOfOrder_ = false;  // a root came back after later ones were made
};

}  // namespace engine

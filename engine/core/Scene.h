#pragma once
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
    const std::string& Name() const { return name_; }
    // A number unique to this load of the scene.
    int HandleId() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    std::vector<Object*> RootObjects() const;

private:
    friend class Engine;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool persistent_ = false;
};

}  // namespace engine

#pragma once
// A template ("prefab") is a recipe for an object tree: a name and a builder that adds the
// components and children to a fresh root. Instantiate runs the recipe; the copy's Awake and
// OnEnable hooks run only once the whole tree exists, so components may look each other up.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Template {
public:
    using Builder = std::function<void(Object& root)>;

    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    Object* Instantiate(Object* parent = nullptr) const;
    Object* Instantiate(Vec3 position, Quat rotation, Object* parent = nullptr) const;

private:
    Object* Build(Object* parent, std::optional<Vec3> position, std::optional<Quat> rotation) const;
    std::string name_;
    Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

inline Object* Instantiate(const Template& t, Object* parent = nullptr) { return t.Instantiate(parent); }
inline Object* Instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr) {
    return t.Instantiate(position, rotation, parent);
}

// While one of these lives, components added to new objects wait for their Awake and OnEnable;
// when the outermost scope ends, the objects made in it wake in creation order. Scene builders
// and templates build under one.
class DeferredAwake {
public:
    DeferredAwake();
    ~DeferredAwake();
    DeferredAwake(const DeferredAwake&) = delete;
    DeferredAwake& operator=(const DeferredAwake&) = delete;
};

}  // namespace engine

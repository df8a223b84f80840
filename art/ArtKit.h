#pragma once
// Where later code loads the art kit's resources by path:
//   art::Models().Load("Model/100001")   templates ("Model/{id}", "Model/WoodStick")
//   art::Icons().Load("Icon/200001")      sprites (see art/Icons.h for the names)
// RegisterArtKit() fills both registries (again harmlessly). Each path is built once and
// cached for the process; a path the kit does not build gives none and one log line.
#include <functional>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourceRegistry.h"

namespace art {

engine::ResourceRegistry<const engine::Template>& Models();
engine::ResourceRegistry<engine::Sprite>& Icons();
void RegisterArtKit();

// Shorthands that register the kit first.
engine::TemplateRef LoadModel(std::string_view path);
engine::SpriteRef LoadIcon(std::string_view path);

// Code that owns behaviour for models (the hero's sword and face, animators) adds it to every
// copy through a decorator, which runs at the end of each model's template with the model's
// id (0 for the stick).
using ModelDecorator = std::function<void(uint64_t id, engine::Object& root)>;
void AddModelDecorator(ModelDecorator decorator);
void RunModelDecorators(uint64_t id, engine::Object& root);

}  // namespace art

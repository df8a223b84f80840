#pragma once
// Small pictograms that screens built in code put on their buttons and badges, each painted
// once per look and shared.
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace art::UiSprites {

// A five-pointed star with a darker rim.
engine::SpriteRef Star(int size, engine::Color color, const std::string& name);
// A thick arrow pointing up.
engine::SpriteRef UpArrow(int size, engine::Color color, const std::string& name);
// A cross (two crossed bars).
engine::SpriteRef Cross(int size, engine::Color color, const std::string& name);

}  // namespace art::UiSprites

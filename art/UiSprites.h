#pragma once
// Sprites that screens built in code paint for their panels and buttons: a glossy rounded
// plate, a round disc and a few pictograms, each painted once per name and shared.
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace art::UiSprites {

// A rounded plate: a soft shadow under a top-to-bottom gradient face with a light band on top.
engine::SpriteRef Plate(int width, int height, float radius, engine::Color top, engine::Color bottom,
                        const std::string& name);
// A round plate of that diameter.
engine::SpriteRef Disc(int size, engine::Color top, engine::Color bottom, const std::string& name);
// A five-pointed star with a darker rim.
engine::SpriteRef Star(int size, engine::Color color, const std::string& name);
// A thick arrow pointing up.
engine::SpriteRef UpArrow(int size, engine::Color color, const std::string& name);
// A cross (two crossed bars).
engine::SpriteRef Cross(int size, engine::Color color, const std::string& name);

}  // namespace art::UiSprites

#pragma once
// Sprites the screens build their panels and buttons from: a glossy rounded plate (a dark rim,
// a gradient face and a light band on top) and the same as a disc.
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace art {

engine::SpriteRef Plate(int width, int height, float radius, engine::Color top, engine::Color bottom,
                        const std::string& name);
engine::SpriteRef Disc(int size, engine::Color top, engine::Color bottom, const std::string& name);

}  // namespace art

#pragma once
// Builds the tutorial overlay's object tree (its own canvas in front of the screen, the dimmed
// layer with its holes, the guide with its places, balloons and finger), inactive, ready for a
// host to Begin a step on.
#include "engine/core/Object.h"
#include "progression/UITutorialBehaviour.h"

namespace Pellmora {

// Sorting order of the overlay's canvas: above every screen canvas of the game.
inline constexpr int TutorialCanvasSortingOrder = 100;

// Under parent when given, else a root of the scene being built.
UITutorialBehaviour* BuildTutorialOverlay(engine::Object* parent = nullptr);

}  // namespace Pellmora

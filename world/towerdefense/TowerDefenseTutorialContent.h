#pragma once
// The first battle's tutorial as scene content, built in code: the overlay (a root of the scene,
// so it stays up while the HUD is off), one binder per step with its finger and cut-outs (the
// HUD's edit and shop buttons, anchors over the defender places the tutorial asks for), and the
// villagers of the opening with their paths out of the village.
#include "data/TutorialId.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "world/towerdefense/BattleArenaContent.h"
#include "world/towerdefense/presentation/TowerDefenseTutorials.h"
#include "world/towerdefense/ui/EditModeSceneContent.h"

namespace Pellmora::World {
class WorldUI;
}

namespace Pellmora::World::TowerDefense::TutorialContent {

// Builds the overlay, the binders and the villagers into the scene being built.
Presentation::TowerDefenseTutorials* Build(const BattleArenaContent::Field& field, WorldUI* hud);

// Edit mode's part of the tutorial: its panel runs its steps on this overlay with these
// binders, and the OK and level-up steps point at its buttons.
void BindEditMode(Presentation::TowerDefenseTutorials& tutorials, const UI::EditModeSceneObjects& editMode);

// Points the step's finger at the image and cuts it out (edit mode's buttons are made after the
// tutorial, so the scene fills them in afterwards). Nothing for a step without a binder. A button
// is tapped beside its label; a place on the battlefield (no label) in its middle.
enum class FingerOn { BesideLabel, Middle };
void PointAt(Presentation::TowerDefenseTutorials& tutorials, TutorialId step, engine::Image* image,
             FingerOn finger = FingerOn::BesideLabel);

}  // namespace Pellmora::World::TowerDefense::TutorialContent

#pragma once
// The shop's two tutorial steps on screen: while the first battle sends the player here, a
// dimmed layer over the shop lets touches through one hole only, over the minion draw button
// (the free first summon) and then over the back button, with a finger and the step's words
// beside it. Everything reacts to the step announcements, so nothing shows on a later visit.
#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "progression/TutorialActivator.h"

namespace Pellmora::Shop::Presentation {

// Shows its object's target only during its steps (a finger with its words).
class TutorialObjectActivator : public TutorialActivator {
public:
    engine::Handle<engine::Object> target;

protected:
    void Activation(bool active) override;
};

// Keeps this rectangle over another one (the button a finger points at), wherever it moves.
class FollowRectTransform : public engine::Component {
public:
    engine::Handle<engine::RectTransform> target;

protected:
    void LateUpdate() override;
};

// The layer, as the scene's last canvas below the draw animations.
engine::Object* BuildShopTutorialGuide(engine::Button* minionDrawButton, engine::Button* backButton);

}  // namespace Pellmora::Shop::Presentation

#pragma once
// Starts the world screen's own tutorial steps (the ones that follow the boss scene's steps):
// of the five the world hosts, the one that is the next step begins over the HUD.
#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "progression/TutorialBinder.h"
#include "progression/UITutorialBehaviour.h"

namespace Pellmora::World {

class WorldTutorial : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<UITutorialBehaviour> _uiTutorial;
    engine::Handle<engine::Canvas> _mainCanvas;
    TutorialBinderList _tutorials;

    void PlayTutorial();
    void BeginTutorial(TutorialId id);
    static TutorialId GetNextId(TutorialId id);
    void EndTutorial();
    void AddUnMaskImage(int index, engine::Image* image);
};

}  // namespace Pellmora::World

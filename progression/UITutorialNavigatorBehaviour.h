#pragma once
// The guide of the tutorial overlay: places the character, shows the step's balloon and
// finger, and ends the step on screen.
#include <string>

#include "data/ProgressionMasters.h"
#include "data/TutorialId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Subject.h"
#include "progression/UITutorialCharacterBehaviour.h"
#include "progression/UITutorialMaskCutBehaviour.h"

namespace Pellmora {

class UITutorialNavigatorBehaviour : public engine::Component {
public:
    using FingerType = Pellmora::FingerType;

    // Set in the scene.
    engine::Handle<engine::Object> MaskCutRoot;
    // Seconds every balloon takes to type its text.
    engine::rx::ReactiveProperty<float> BubbleTextAnimationDurationRP{1.f};
    engine::Handle<UITutorialCharacterBehaviour> Character;
    engine::Handle<UITutorialTapFinger> TapFinger;
    engine::Handle<engine::Object> BubbleRoot;

    // The step on screen; none between steps.
    engine::Handle<UITutorialMaskCutBehaviour> CurrentBindMaskCut;
    engine::Handle<UITutorialBubbleBehaviour> ActiveBubble;

    // Hides character, finger and balloon, completes the step and sets the follower; gives
    // the ended step (the next step when nothing was begun through the overlay).
    TutorialId EndTutorial(TutorialId nextId);
    void SetActiveBalloon(UITutorialBubbleBehaviour* balloon) {
        ActiveBubble = engine::Handle<UITutorialBubbleBehaviour>(balloon);
    }
    void SetMaskCutIfNeedDestroyCurrent(UITutorialMaskCutBehaviour* maskCut) {
        CurrentBindMaskCut = engine::Handle<UITutorialMaskCutBehaviour>(maskCut);
    }
    // Brings the finger home under the navigator, keeping where it is on screen.
    void ReturnFinger();

protected:
    void Awake() override;
};

namespace UITutorialNavigatorExtension {
// Places and shows character, balloon and finger for a step; none for a missing navigator.
UITutorialNavigatorBehaviour* SetTutorial(UITutorialNavigatorBehaviour* navigator, CharacterAnchorType anchorType,
                                          BalloonType balloonType, FingerType fingerType, const std::string& text,
                                          UITutorialMaskCutBehaviour* maskCut);
// Moves obj under MaskCutRoot, keeping its place on screen.
UITutorialNavigatorBehaviour* SetMaskCutShape(UITutorialNavigatorBehaviour* navigator, engine::Object* obj);
}  // namespace UITutorialNavigatorExtension

}  // namespace Pellmora

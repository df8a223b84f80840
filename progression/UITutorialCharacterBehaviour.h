#pragma once
// The tutorial's guide character: the named places it can stand on, its speech balloons and
// the tapping finger.
#include <string>
#include <vector>

#include "data/ProgressionMasters.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Pellmora {

class UITutorialCharacterAnchor : public engine::Component {
public:
    using CharacterAnchorType = Pellmora::CharacterAnchorType;
    CharacterAnchorType Type = CharacterAnchorType::None;
};

class UITutorialBubbleBehaviour : public engine::Component {
public:
    using BalloonType = Pellmora::BalloonType;
    BalloonType Type = BalloonType::None;
    engine::Handle<engine::Text> TextMesh;
    // Seconds the balloon takes to type its text.
    float TextAnimationDurations = 1;
    // The typing under way (not saved).
    engine::tween::Tween typing;

    UITutorialBubbleBehaviour* SetTextAnimationDuration(float seconds) {
        TextAnimationDurations = seconds;
        return this;
    }
};

class UITutorialCharacterBehaviour : public engine::Component {
public:
    std::vector<engine::Handle<UITutorialCharacterAnchor>> Anchors;
    std::vector<engine::Handle<UITutorialBubbleBehaviour>> Bubbles;
};

// The finger's look and motion belong to its template; it has no behaviour of its own.
class UITutorialTapFinger : public engine::Component {};

namespace UITutorialCharacterBehaviourExtension {
UITutorialCharacterAnchor* Find(const UITutorialCharacterBehaviour* character, CharacterAnchorType type);
UITutorialBubbleBehaviour* Find(const UITutorialCharacterBehaviour* character, BalloonType type);
}  // namespace UITutorialCharacterBehaviourExtension

namespace UITutorialBalloonBehaviourExtension {
// Clears the balloon's label, then after 0.125 s of real time types the text over the
// balloon's duration.
void PlayText(UITutorialBubbleBehaviour* balloon, const std::string& text);
inline constexpr float TypingDelaySeconds = 0.125f;
}  // namespace UITutorialBalloonBehaviourExtension

}  // namespace Pellmora

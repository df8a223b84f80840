#pragma once
// Poses a merge result view from the time of its clip: the base and the two materials gather
// in the middle, a flash, the merged unit grows out of it, its stars pop in one by one, and the
// hint to tap for returning shows at the end.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Graphic.h"

namespace Pellmora::Team {

class UIMergeResultAnimation : public engine::Component {
public:
    static constexpr float GatherEnd = 0.8f;
    static constexpr float FlashEnd = 1.05f;
    static constexpr float GrowEnd = 1.45f;
    static constexpr float StarStep = 0.12f;
    static constexpr float Length = 2.3f;
    // The hint shows when the clip ends, which is when a tap starts to count.
    static constexpr float HintAt = Length;

    // Set in the scene.
    engine::Handle<engine::Animation> Clip;
    std::vector<engine::Handle<engine::Object>> Gathering;  // the base and the materials
    std::vector<engine::Vec2> GatherFrom;                   // their starting places
    engine::Handle<engine::Object> Merged;
    engine::Handle<engine::Image> Flash;
    std::vector<engine::Handle<engine::Object>> Stars;
    engine::Handle<engine::Object> NameRoot;
    engine::Handle<engine::Object> Hint;

    // Poses every part for a time into the clip (done each frame while the view is shown).
    void Pose(float time);

protected:
    void LateUpdate() override;
};

}  // namespace Pellmora::Team

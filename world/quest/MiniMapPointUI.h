#pragma once
// One stage on a zone's mini-map: its "zone-stage" label, lit while it is the stage being
// played, starred once it has been cleared.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "shell/ChildRef.h"

namespace Pellmora::World {

class MiniMapPointUI : public engine::Clonable<MiniMapPointUI> {
public:
    MiniMapPointUI() = default;
    // A copy points at its own label and images.
    MiniMapPointUI(const MiniMapPointUI& o);

    ChildRef<engine::Text> _zoneStageLabel;
    ChildRef<engine::Object> _activeImage;
    ChildRef<engine::Object> _clearImage;

    // progress: 0 for the stage being played, above 0 for a stage behind it, below 0 ahead.
    void Init(int32_t zone, int32_t stage, int32_t progress);

protected:
    void Awake() override;

private:
    void Bind();
};

}  // namespace Pellmora::World

/*
 * Shows one stage marker by writing its label and switching two images on the sign of a progress
 * number. Init rebinds the child references itself, so it does not depend on Awake having run.
 */
#include "world/quest/MiniMapPointUI.h"

#include <fmt/format.h>

namespace Pellmora::World {

MiniMapPointUI::MiniMapPointUI(const MiniMapPointUI& o)
    : engine::Clonable<MiniMapPointUI>(o),
      _zoneStageLabel(o._zoneStageLabel),
      _activeImage(o._activeImage),
      _clearImage(o._clearImage) {
    _zoneStageLabel.Capture(o.GetObject());
    _activeImage.Capture(o.GetObject());
    _clearImage.Capture(o.GetObject());
}

void MiniMapPointUI::Awake() { Bind(); }

// A copy made under a screen that is still switched off is set up before it wakes.
void MiniMapPointUI::Bind() {
    _zoneStageLabel.Rebind(GetObject());
    _activeImage.Rebind(GetObject());
    _clearImage.Rebind(GetObject());
}

void MiniMapPointUI::Init(int32_t zone, int32_t stage, int32_t progress) {
    Bind();
    if (engine::Text* label = _zoneStageLabel.Get()) label->text = fmt::format("{}-{}", zone, stage);
    // With stage 5 being played, marker 3 gets 2 and shows the clear image, marker 5 gets 0 and
    // shows the active one, marker 7 gets -2 and shows neither.
    if (engine::Object* active = _activeImage.Get()) active->SetActive(progress == 0);
    if (engine::Object* clear = _clearImage.Get()) clear->SetActive(progress > 0);
}

}  // namespace Pellmora::World

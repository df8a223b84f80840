#include "team/UIEquipIconBehaviour.h"

#include "shell/IconBase.h"
#include "team/UIMinionIconBehaviour.h"

namespace Pellmora::Team {

UIEquipIconBehaviour::UIEquipIconBehaviour(const UIEquipIconBehaviour& o)
    : Clonable(o),
      Icon(o.Icon),
      LevelUpIcon(o.LevelUpIcon),
      Index(o.Index),
      SlotType(o.SlotType),
      Particle(o.Particle),
      CheckImage(o.CheckImage),
      LockImage(o.LockImage),
      ColorHandleImages(o.ColorHandleImages),
      EntityData(o.EntityData),
      buttonClickHit(o.buttonClickHit) {
    const engine::Object& root = o.GetObject();
    Icon.Capture(root);
    LevelUpIcon.Capture(root);
    Particle.Capture(root);
    CheckImage.Capture(root);
    LockImage.Capture(root);
    for (auto& i : ColorHandleImages) i.Capture(root);
    buttonClickHit.Capture(root);
    bindPending_ = true;
}

void UIEquipIconBehaviour::EnsureBound() {
    if (!bindPending_) return;
    bindPending_ = false;
    engine::Object& root = GetObject();
    Icon.Rebind(root);
    LevelUpIcon.Rebind(root);
    Particle.Rebind(root);
    CheckImage.Rebind(root);
    LockImage.Rebind(root);
    for (auto& i : ColorHandleImages) i.Rebind(root);
    buttonClickHit.Rebind(root);
}

void UIEquipIconBehaviour::ColorToDarken() {
    EnsureBound();
    TintImages(ColorHandleImages, CellDarkColor);
}

void UIEquipIconBehaviour::ColorToWhite() {
    EnsureBound();
    TintImages(ColorHandleImages, CellWhiteColor);
}

engine::rx::Observable<engine::rx::Unit> UIEquipIconBehaviour::OnClickAsObservable() {
    EnsureBound();
    if (engine::Button* button = buttonClickHit.Get()) return SignalAsObservable(button->onClick, *button);
    if (CommonIcon* icon = Icon.Get()) return icon->OnClickAsObservable();
    return engine::rx::Observable<engine::rx::Unit>::Never();
}

}  // namespace Pellmora::Team

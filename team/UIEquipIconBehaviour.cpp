#include "team/UIEquipIconBehaviour.h"

#include "shell/IconBase.h"
#include "team/UIMinionIconBehaviour.h"

namespace Pellmora::Team {

namespace {

// Every part reference of the cell, so that copying and rebinding cannot miss one.
template <class F>
void ForEachPart(UIEquipIconBehaviour& cell, F&& f) {
    f(cell.Icon);
    f(cell.LevelUpIcon);
    f(cell.Particle);
    f(cell.CheckImage);
    f(cell.LockImage);
    for (auto& i : cell.ColorHandleImages) f(i);
    f(cell.buttonClickHit);
}

}  // namespace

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
    ForEachPart(*this, [&](auto& part) { part.Capture(root); });
    bindPending_ = true;
}

void UIEquipIconBehaviour::EnsureBound() {
    if (!bindPending_) return;
    bindPending_ = false;
    engine::Object& root = GetObject();
    ForEachPart(*this, [&](auto& part) { part.Rebind(root); });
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

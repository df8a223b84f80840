#include "team/UIMinionIconBehaviour.h"

#include "engine/format/Format.h"
#include "shell/IconBase.h"

namespace Pellmora::Team {

void TintImages(std::vector<ChildRef<engine::Image>>& images, engine::Color color) {
    for (auto& image : images)
        if (auto* i = image.Get()) i->SetColor(color);
}

namespace {

// Every part reference of the cell, so that copying and rebinding cannot miss one.
template <class F>
void ForEachPart(UIMinionIconBehaviour& cell, F&& f) {
    f(cell.TextMeshLv);
    f(cell.TextMeshBattlePower);
    f(cell.LevelUpIcon);
    f(cell.CharacterIcon);
    f(cell.Particle);
    f(cell.CheckImage);
    f(cell.LockImage);
    for (auto& i : cell.ColorHandleImages) f(i);
    f(cell.buttonClickHit);
}

}  // namespace

UIMinionIconBehaviour::UIMinionIconBehaviour(const UIMinionIconBehaviour& o)
    : Clonable(o),
      TextMeshLv(o.TextMeshLv),
      TextMeshBattlePower(o.TextMeshBattlePower),
      LevelUpIcon(o.LevelUpIcon),
      CharacterIcon(o.CharacterIcon),
      Index(o.Index),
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

void UIMinionIconBehaviour::EnsureBound() {
    if (!bindPending_) return;
    bindPending_ = false;
    engine::Object& root = GetObject();
    ForEachPart(*this, [&](auto& part) { part.Rebind(root); });
}

void UIMinionIconBehaviour::Awake() {
    EnsureBound();
    if (auto* icon = CharacterIcon.Get()) {
        icon->HideAll();
        icon->SetFrame(1);
    }
}

void UIMinionIconBehaviour::ChangeIconFromEntity(const SaveData::LvEntityPtr& entity) {
    EnsureBound();
    EntityData = entity;
    if (!entity) return;
    if (auto* label = TextMeshLv.Get()) label->SetText(engine::format::Format("Lv.{0}", entity->lv));
    if (auto* icon = CharacterIcon.Get()) icon->Init(entity->id, entity->rank);
}

void UIMinionIconBehaviour::ColorToDarken() {
    EnsureBound();
    TintImages(ColorHandleImages, CellDarkColor);
}

void UIMinionIconBehaviour::ColorToWhite() {
    EnsureBound();
    TintImages(ColorHandleImages, CellWhiteColor);
}

engine::rx::Observable<engine::rx::Unit> UIMinionIconBehaviour::OnClickAsObservable() {
    EnsureBound();
    engine::Button* button = buttonClickHit.Get();
    if (!button) return engine::rx::Observable<engine::rx::Unit>::Never();
    return SignalAsObservable(button->onClick, *button);
}

}  // namespace Pellmora::Team

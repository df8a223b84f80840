/*
 * Drives a unit cell's tint, marks and taps through references to its child parts. A copied cell
 * records where those parts sit under the original, then finds its own on waking or first use,
 * which is why the methods here call EnsureBound before they touch a part.
 */
#include "team/UIUnitIconCell.h"

#include "shell/IconBase.h"

namespace Pellmora::Team {

void TintImages(std::vector<ChildRef<engine::Image>>& images, engine::Color color) {
    for (auto& image : images)
        if (auto* i = image.Get()) i->SetColor(color);
}

// Every shared part reference, so that copying and rebinding cannot miss one.
template <class F>
void UIUnitIconCell::ForEachPart(F&& f) {
    f(LevelUpIcon);
    f(Particle);
    f(CheckImage);
    f(LockImage);
    for (auto& i : ColorHandleImages) f(i);
    f(buttonClickHit);
}

UIUnitIconCell::UIUnitIconCell(const UIUnitIconCell& o)
    : engine::Component(o),
      LevelUpIcon(o.LevelUpIcon),
      Index(o.Index),
      Particle(o.Particle),
      CheckImage(o.CheckImage),
      LockImage(o.LockImage),
      ColorHandleImages(o.ColorHandleImages),
      EntityData(o.EntityData),
      buttonClickHit(o.buttonClickHit) {
    const engine::Object& root = o.GetObject();
    // Needs the original's root, so it happens here; the lookup under the copy's root is left to
    // EnsureBound.
    ForEachPart([&](auto& part) { part.Capture(root); });
    bindPending_ = true;
}

void UIUnitIconCell::EnsureBound() {
    if (!bindPending_) return;
    // Cleared first, so a call back into this method from RebindOwnParts returns at once.
    bindPending_ = false;
    engine::Object& root = GetObject();
    ForEachPart([&](auto& part) { part.Rebind(root); });
    RebindOwnParts(root);
}

void UIUnitIconCell::ColorToDarken() {
    EnsureBound();
    TintImages(ColorHandleImages, CellDarkColor);
}

void UIUnitIconCell::ColorToWhite() {
    EnsureBound();
    TintImages(ColorHandleImages, CellWhiteColor);
}

void UIUnitIconCell::SetCheckShown(bool shown) {
    EnsureBound();
    if (auto* check = CheckImage.Get()) check->GetObject().SetActive(shown);
}

void UIUnitIconCell::SetLockShown(bool shown) {
    EnsureBound();
    if (auto* lock = LockImage.Get()) lock->GetObject().SetActive(shown);
}

void UIUnitIconCell::ResetMarks() {
    SetCheckShown(false);
    SetLockShown(false);
    ColorToWhite();
}

engine::rx::Observable<engine::rx::Unit> UIUnitIconCell::OnClickAsObservable() {
    EnsureBound();
    engine::Button* button = buttonClickHit.Get();
    // Never neither emits nor completes: a cell without a button looks to subscribers like one
    // nobody taps.
    if (!button) return engine::rx::Observable<engine::rx::Unit>::Never();
    return SignalAsObservable(button->onClick, *button);
}

}  // namespace Pellmora::Team

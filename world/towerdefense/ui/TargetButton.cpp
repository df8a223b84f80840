/*
 * Switches one button's parts on and off, writes its labels, and turns its clicks into streams of
 * the unit it currently holds. Each setter looks its handle up at call time and does nothing when
 * the target is gone, so parts can be left unset. The streams read the entity when an event
 * arrives, not at subscription, so SetEntity takes effect on existing subscribers.
 */
#include "world/towerdefense/ui/TargetButton.h"

#include <string>

#include "engine/task/CancellationToken.h"
#include "shell/IconBase.h"

namespace Pellmora::World::TowerDefense::UI {

namespace {

template <class C>
void ShowObjectOf(const engine::Handle<C>& c, bool v) {
    if (C* comp = c.Get()) comp->GetObject().SetActive(v);
}

void ShowObject(const engine::Handle<engine::Object>& o, bool v) {
    if (engine::Object* obj = o.Get()) obj->SetActive(v);
}

void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->SetText(text);
}

}  // namespace

void TargetButton::Start() {
    // The loop runs until this component is destroyed; nothing awaits it, hence Forget.
    if (Team::UILongTapButtonDetectBehaviour* detector = longTapButtonDetect.Get())
        detector->LongTapLoopAsync(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

// The two controls are opposites here: true shows the remove button and hides the cross-hair. A
// later SetCrossHair changes the cross-hair alone and leaves located as it is.
void TargetButton::SetLocated(bool v) {
    located = v;
    SetCrossHair(!v);
    ShowObjectOf(removeButton, v);
}

void TargetButton::SetCrossHair(bool v) { ShowObjectOf(crossHairButton, v); }
void TargetButton::SetNoticeRelocation(bool v) { ShowObject(notice, v); }
void TargetButton::SetNoticeEnhance(bool v) { ShowObject(noticeMinion, v); }
void TargetButton::SetLevel(int32_t level) { SetText(levelText, std::to_string(level)); }
void TargetButton::SetCoin(const std::string& text) { SetText(coinText, text); }
void TargetButton::SetMaterial(const std::string& text) { SetText(materialText, text); }

void TargetButton::SetCanBuy(bool v) {
    if (engine::Button* b = levelUpButton.Get()) b->SetInteractable(v);
}

void TargetButton::LevelUpContainerActive(bool v) { ShowObject(levelUpContainer, v); }

void TargetButton::SetLocalPosition(float x, float y) { GetTransform().SetLocalPosition({x, y, 0}); }

void TargetButton::Show() { GetObject().SetActive(true); }

// Drops the entity as well, so Show alone does not bring the unit back; SetEntity must be called
// again.
void TargetButton::Hide() {
    entity.reset();
    GetObject().SetActive(false);
}

engine::rx::Observable<SaveData::LvEntityPtr> TargetButton::OnLevelUpClickAsObservable() {
    engine::Button* button = levelUpButton.Get();
    // The button is looked up once, so one assigned after this call is not picked up by the
    // returned stream.
    if (!button) return engine::rx::Observable<SaveData::LvEntityPtr>::Never();
    engine::Handle<Team::UILongTapButtonDetectBehaviour> detector = longTapButtonDetect;
    auto taps = SignalAsObservable(button->onClick, *button).Where([detector](const engine::rx::Unit&) {
        const Team::UILongTapButtonDetectBehaviour* d = detector.Get();
        return !(d && d->HoldFiredInCurrentPress());
    });
    // A hold that fires three times and is then released gives three requests, since the filter
    // above drops the closing click.
    engine::rx::Observable<engine::rx::Unit> requests = taps;
    if (Team::UILongTapButtonDetectBehaviour* d = detector.Get()) requests = taps.Merge(d->OnLongTapFiredAsObservable());
    engine::Handle<engine::Button> levelUp = levelUpButton;
    engine::Handle<TargetButton> self(this);
    // Hold repeats come from the detector, not the button, so interactability is checked per
    // event: once SetCanBuy(false) is called, further repeats are dropped.
    return requests
        .Where([levelUp, self](const engine::rx::Unit&) {
            const engine::Button* b = levelUp.Get();
            return self && b && b->IsInteractable();
        })
        .Select([self](const engine::rx::Unit&) { return self ? self->entity : SaveData::LvEntityPtr(); });
}

engine::rx::Observable<SaveData::LvEntityPtr> TargetButton::OnRemoveClickAsObservable() {
    engine::Button* button = removeButton.Get();
    if (!button) return engine::rx::Observable<SaveData::LvEntityPtr>::Never();
    engine::Handle<TargetButton> self(this);
    return SignalAsObservable(button->onClick, *button).Select([self](const engine::rx::Unit&) {
        return self ? self->entity : SaveData::LvEntityPtr();
    });
}

}  // namespace Pellmora::World::TowerDefense::UI

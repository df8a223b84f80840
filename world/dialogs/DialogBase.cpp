#include "world/dialogs/DialogBase.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/rx/FromEvent.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/EventSystem.h"

namespace Pellmora::World {

namespace {

engine::rx::Observable<engine::rx::Unit> Once(const engine::rx::Subject<engine::rx::Unit>& subject) {
    return subject.AsObservable().First();
}

}  // namespace

engine::rx::Observable<engine::rx::Unit> DialogBase::OnOpenAsObservable() const { return Once(_onOpen); }
engine::rx::Observable<engine::rx::Unit> DialogBase::OnCloseAsObservable() const { return Once(_onClose); }

engine::rx::Observable<engine::rx::Unit> DialogBase::OnCloseControlAsObservable(
    const engine::Handle<engine::Button>& control) const {
    engine::Button* button = control.Get();
    if (!button) return engine::rx::Observable<engine::rx::Unit>::Never();
    backKeyClaimed_ = true;
    return engine::rx::FromEvent(button->onClick)
        .Merge(engine::ui::OnBackAsObservable(GetObject(), engine::Handle<engine::Selectable>(control)));
}

void DialogBase::Start() {
    // An open dialog covers what lies under it: the key stops here even when it has no way back.
    engine::ui::OnBackAsObservable(GetObject()).Subscribe([this] { OnBackKey(); }).AddTo(_disposable);
    // Without an opening animation the dialog counts as open at once.
    WatchOpening();
}

void DialogBase::OnBackKey() {
    // A close control that claimed the key hears it itself. Otherwise the key is a tap on the
    // background, which closes the dialog once it is open.
    if (backKeyClaimed_ || closing_ || !opened_ || !_bgScreen.Get()) return;
    Close();
}

void DialogBase::WatchOpening() {
    if (opened_ || closing_) return;
    if (engine::Animation* anim = _openAnimation.Get(); anim && anim->IsPlaying()) {
        // Checked again every frame (Update) until the clip ends or the dialog goes.
        watching_ = true;
        return;
    }
    Announce(_onOpen, opened_);
    if (engine::Graphic* bg = _bgScreen.Get()) {
        auto* events = bg->GetObject().GetOrAddComponent<engine::PointerEvents>();
        engine::Handle<DialogBase> self(this);
        auto connection = std::make_shared<engine::Connection>(events->onPointerClick.Connect(
            [self](const engine::PointerEventData&) {
                DialogBase* dialog = self.Get();
                // A tap after the dialog started closing must not announce a second closing.
                if (dialog && !dialog->closing_) dialog->Close();
            }));
        engine::rx::Disposable([connection] { connection->Disconnect(); }).AddTo(_disposable);
    }
}

void DialogBase::Update() {
    if (watching_) {
        engine::Animation* anim = _openAnimation.Get();
        if (anim && anim->IsPlaying()) return;
        watching_ = false;
        WatchOpening();
    }
}

void DialogBase::Announce(const engine::rx::Subject<engine::rx::Unit>& subject, bool& once) {
    if (once) return;
    once = true;
    subject.OnNext();
}

void DialogBase::Close(bool withEvent) {
    // A second close in the same frame (a button and the background together) does nothing.
    if (closing_) return;
    closing_ = true;
    watching_ = false;
    if (withEvent) Announce(_onClose, closeAnnounced_);
    engine::Destroy(&GetObject());
}

void DialogBase::Close() { Close(true); }

void DialogBase::OnDestroy() {
    _disposable.Dispose();
    _onOpen.Dispose();
    _onClose.Dispose();
}

}  // namespace Pellmora::World

#pragma once
// Base of every world dialog: waits for the opening animation, then announces the opening,
// closes on a tap on its background, and announces the opening and the closing once each.
// The back key does what the dialog's close control does (the one whose clicks a dialog takes
// through OnCloseControlAsObservable); without one, it does what a background tap does, once
// the dialog is open, and nothing in a dialog that has neither.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::World {

class DialogBase : public engine::Clonable<DialogBase> {
public:
    DialogBase() = default;
    // A copy gets subjects of its own: subscribers of the original never hear the copy.
    DialogBase(const DialogBase& o) : Clonable(o), _bgScreen(o._bgScreen), _openAnimation(o._openAnimation) {}
    DialogBase& operator=(const DialogBase&) = delete;

    // Set in the scene; either may be empty.
    engine::Handle<engine::Graphic> _bgScreen;
    engine::Handle<engine::Animation> _openAnimation;

    // One emission each (the first opening, the first closing), then the stream completes.
    engine::rx::Observable<engine::rx::Unit> OnOpenAsObservable() const;
    engine::rx::Observable<engine::rx::Unit> OnCloseAsObservable() const;

    // Announces the closing only when withEvent is set, then destroys the dialog.
    virtual void Close(bool withEvent);
    // Announces the closing, then destroys the dialog.
    virtual void Close();

    // The clicks of the dialog's close (or OK) control together with the back key standing for
    // it (while a tap on the control would count): every subscriber hears both alike.
    engine::rx::Observable<engine::rx::Unit> OnCloseControlAsObservable(const engine::Handle<engine::Button>& control) const;

    bool IsOpened() const { return opened_; }
    bool IsClosing() const { return closing_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::rx::Subject<engine::rx::Unit> _onOpen;
    engine::rx::Subject<engine::rx::Unit> _onClose;
    // Subscriptions that end with the dialog.
    engine::rx::CompositeDisposable _disposable;

private:
    void Announce(const engine::rx::Subject<engine::rx::Unit>& subject, bool& once);
    void WatchOpening();
    void OnBackKey();
    bool watching_ = false;  // waiting for the opening clip to end
    bool opened_ = false;
    bool closeAnnounced_ = false;
    bool closing_ = false;
    mutable bool backKeyClaimed_ = false;  // a close control stands for the back key
};

}  // namespace Pellmora::World

#pragma once
// Press-and-hold on a button: after the press has lasted 0.675 s it fires, then again every
// longHoldRepeatTime while the pointer stays down. A short tap fires nothing here; its click is
// the button's own.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "shell/ChildRef.h"

namespace Pellmora::Team {

class UILongTapButtonDetectBehaviour : public engine::Clonable<UILongTapButtonDetectBehaviour> {
public:
    static constexpr float FirstTapMarginTime = 0.675f;

    UILongTapButtonDetectBehaviour() = default;
    UILongTapButtonDetectBehaviour(const UILongTapButtonDetectBehaviour& o);
    ~UILongTapButtonDetectBehaviour() override;

    // Set in the scene. Unset, the button on this object and the first text below it are taken
    // when the object wakes.
    ChildRef<engine::Button> TargetButton;
    ChildRef<engine::Text> TextMeshLabel;
    float longHoldRepeatTime = 0.25f;

    // Watches the button until the token is cancelled or the object goes.
    engine::task::Task<void> LongTapLoopAsync(engine::task::CancellationToken cancellationToken);

    engine::rx::Observable<engine::rx::Unit> OnLongTapFiredAsObservable() const {
        return _onLongTapSubject.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> OnReleasedTapAsObservable() const {
        return _onReleasedTapSubject.AsObservable();
    }

    // Whether the press under way (or the last one) has fired: the click that ends such a
    // press is the end of a hold, not a tap of its own.
    bool HoldFiredInCurrentPress() const { return _holdFiredInPress; }

    engine::Button* Button() {
        EnsureBound();
        return TargetButton.Get();
    }
    engine::Text* Label() {
        EnsureBound();
        return TextMeshLabel.Get();
    }

    void EnsureBound();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void WatchPresses();

    float _firstTapMarginTime = FirstTapMarginTime;
    engine::rx::Subject<engine::rx::Unit> _onLongTapSubject;
    engine::rx::Subject<engine::rx::Unit> _onReleasedTapSubject;
    bool _holdFiredInPress = false;
    engine::Connection _pressConnection;
    engine::Button* _watchedButton = nullptr;
    bool bindPending_ = false;
};

}  // namespace Pellmora::Team

#pragma once
// The boss battle's HUD: the time left, the pause and double-speed buttons, and a slot for
// each of the first five player units with its icon and hit points.
#include <cstdint>
#include <string>
#include <vector>

#include "boss/presentation/CharacterView.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::Boss::Presentation {

class BossHUD : public engine::Component {
public:
    static constexpr int SlotCount = 5;

    // Set in the scene.
    engine::Handle<engine::Button> pause;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Button> speedX2On;   // shown while the battle runs at double speed
    engine::Handle<engine::Button> speedX2Off;  // shown while it runs at normal speed
    std::vector<engine::Handle<CharacterView>> characterViews;

    // Seconds left as the HUD shows them, in minutes and seconds with a begun second counted
    // (90 -> "1:30", 87.2 -> "1:28", 5.5 -> "0:06"); never below "0:00".
    static std::string FormatTime(float seconds);

    void SetTimeSec(float seconds);
    void SetSpeedUp(bool on);
    bool IsSpeedUp() const { return isSpeedUp; }
    engine::rx::Observable<engine::rx::Unit> OnPauseClick() const;
    // true: faster.
    engine::rx::Observable<bool> OnSpeedChangeClick() const { return speedChangeClickSubject.AsObservable(); }
    void SetVisible(int slot, bool shown);
    void SetIcon(int slot, uint64_t id, int32_t rank);
    // A ratio of 0 or below grays the slot's icon out for good.
    void SetHp(int slot, float ratio);
    void SetSp(int slot, float value);
    void Show();
    void Hide();

protected:
    void Start() override;

private:
    CharacterView* Slot(int slot) const;

    engine::rx::Subject<bool> speedChangeClickSubject;
    engine::rx::CompositeDisposable disposables_;
    bool isSpeedUp = false;
};

}  // namespace Pellmora::Boss::Presentation

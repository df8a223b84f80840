/*
 * Picks one chest picture by the offline earning rate. Awake looks up each box's button and mark
 * once, refreshes at once and then on a repeating timer. The clicks of all buttons are merged, so
 * a subscriber need not know which stage is showing.
 */
#include "world/ChestButtonUI.h"

#include "engine/rx/FromEvent.h"
#include "engine/rx/FrameStreams.h"
#include "progression/OfflineEarningUtility.h"

namespace Pellmora::World {

void ChestButtonUI::Awake() {
    for (auto& box : _boxes) {
        engine::Object* o = box.Get();
        engine::Button* button = o ? o->GetComponentInChildren<engine::Button>(true) : nullptr;
        // An entry is added even when the box or its button is missing, so both lists keep the
        // indices of _boxes.
        _buttons.emplace_back(button);
        _noticeMarks.emplace_back(button && button->GetObject().ChildCount() > 0 ? button->GetObject().GetChild(0) : nullptr);
    }
    UpdateChest();
    engine::rx::Interval(UpdateIntervalSeconds, engine::task::DelayType::Realtime)
        .Subscribe([this] { UpdateChest(); })
        .AddTo(_disposable);
}

void ChestButtonUI::OnDestroy() { _disposable.Dispose(); }

int ChestButtonUI::BoxIndexForRate(float rate, int boxCount) {
    // With 4 boxes the thresholds are tried from 0.75 down: a rate of 0.6 passes 0.5 and gives box
    // 2.
    for (int i = boxCount - 1; i > 0; --i) {
        const float threshold = 1.f / static_cast<float>(boxCount) * static_cast<float>(i);
        if (threshold <= rate) return i;
    }
    return 0;
}

void ChestButtonUI::UpdateChest() {
    UpdateNoticeMarks();
    const int n = static_cast<int>(_boxes.size());
    const int shown = BoxIndexForRate(OfflineEarningUtility::GetEarningRate(), n);
    for (int i = 0; i < n; ++i)
        if (engine::Object* o = _boxes[static_cast<size_t>(i)].Get()) o->SetActive(i == shown);
}

void ChestButtonUI::UpdateNoticeMarks() {
    const bool has = OfflineEarningUtility::HasOfflineEarning();
    for (auto& mark : _noticeMarks)
        if (engine::Object* o = mark.Get()) o->SetActive(has);
}

engine::rx::Observable<engine::rx::Unit> ChestButtonUI::OnClickAsObservable() const {
    // Awake fills _buttons, so a call before it merges no clicks.
    std::vector<engine::rx::Observable<engine::rx::Unit>> clicks;
    for (auto& b : _buttons)
        if (engine::Button* button = b.Get()) clicks.push_back(engine::rx::FromEvent(button->onClick));
    return engine::rx::Merge(std::move(clicks));
}

}  // namespace Pellmora::World

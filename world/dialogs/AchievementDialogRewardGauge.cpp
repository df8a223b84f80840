/*
 * Shows how far a category's item count has come towards its rewards and lets the player claim
 * them. The gauge's Init sorts the rewards by item count, hands them to the boxes, sets the
 * slider's range, then places the chests and refreshes; the order matters because the later steps
 * read the range and the boxes' data. UpdateGauge reads the amount held and passes it to the
 * boxes, which derive their look from it and from the claimed state. A tap on a claimable chest
 * claims the reward, publishes a RewardClaim signal and redraws the box.
 */
#include "world/dialogs/AchievementDialogRewardGauge.h"

#include <algorithm>

#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/AchievementSignal.h"
#include "shell/HapticManager.h"
#include "world/dialogs/DialogWiring.h"

namespace Pellmora::World {

namespace Haptics = Vantorel::Ossery::Haptics;

// ---- chest

void AchievementDialogChestBox::Init(std::shared_ptr<const AchievementRewardData> data) {
    _data = std::move(data);
    // Drops the click subscription of an earlier Init; otherwise one tap would run OnChestClick
    // twice. Null data is allowed and leaves the box blank.
    _disposable.Clear();
    if (engine::Text* label = _numberLabel.Get()) label->SetText(_data ? std::to_string(_data->itemCount) : "");
    UpdateButton();
    DialogWiring::OnEveryClick(_chestButton.Get(), _disposable, [this] { OnChestClick(); });
}

void AchievementDialogChestBox::UpdateButton() {
    // Without data the category falls back to Undefined. The count found for it has no effect,
    // since the overload below hides everything and returns.
    const AchievementCategory category = _data ? _data->category : AchievementCategory::Undefined;
    UpdateButton(AchievementDialogRewardGauge::ItemCount(category));
}

void AchievementDialogChestBox::UpdateButton(int32_t itemCount) {
    engine::Button* chest = _chestButton.Get();
    engine::Object* check = _check.Get();
    engine::Animation* anim = _chestAnimation.Get();
    // All parts are switched off first, so each exit below leaves a complete state: nothing
    // without data, the check alone when claimed, the chest when unclaimed. With a count of 50,
    // holding 49 items shows a still chest and holding 50 starts the animation.
    if (chest) chest->GetObject().SetActive(false);
    if (check) check->SetActive(false);
    if (anim) anim->Stop();
    if (!_data) return;
    if (AchievementRewardUtility::IsCompleted(_data->id)) {
        if (check) check->SetActive(true);
        return;
    }
    if (chest) chest->GetObject().SetActive(true);
    if (anim && itemCount >= _data->itemCount) anim->Play();
}

void AchievementDialogChestBox::OnChestClick() {
    // Only a wobbling chest opens: too few items, or opened already, and the tap does nothing.
    const engine::Animation* anim = _chestAnimation.Get();
    if (!_data || !anim || !anim->IsPlaying()) return;
    const uint64_t id = _data->id;
    // A refused claim redraws the box from the current state, with no signal and no haptic.
    if (!AchievementRewardUtility::Claim(id)) {
        UpdateButton();
        return;
    }
    engine::rx::MessageBroker::Default().Publish(AchievementSignal(AchievementSignal::SignalType::RewardClaim, id));
    UpdateButton();
    Haptics::HapticManager::Play(Haptics::HapticType::MediumImpact);
}

// ---- gauge

int32_t AchievementDialogRewardGauge::ItemCount(AchievementCategory category) {
    // A resource type of 0 means the category has no item, and save data is not asked.
    const UserResourceType item = AchievementRewardUtility::GetAchievementItemResourceType(category);
    return static_cast<int32_t>(item) == 0 ? 0 : SaveData::GetUserResource(item);
}

void AchievementDialogRewardGauge::Init(AchievementCategory category) {
    _category = category;
    _disposable.Clear();
    auto master = MasterManager::Instance().AchievementRewardMaster();
    auto records = master ? master->GetDataByCategory(category) : AchievementRewardMaster::List{};
    // Sorts a local copy. The sort is stable, so rewards with equal counts keep their table order,
    // and box i gets the reward at place i.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->itemCount < b->itemCount; });
    int32_t largest = 0;
    for (const auto& r : records) largest = std::max(largest, r->itemCount);
    for (size_t i = 0; i < _chestBoxes.size(); ++i) {
        AchievementDialogChestBox* box = _chestBoxes[i].Get();
        if (!box) continue;
        if (i < records.size()) {
            box->Init(records[i]);
        } else {
            // A box the table has no chest for stays out of sight.
            engine::log::Warningf("achievement gauge: no chest for box {} of category {}", i, static_cast<int>(category));
            // Null data also wipes a reward left by an earlier Init, so PlaceChests skips this
            // box.
            box->Init(nullptr);
            box->GetObject().SetActive(false);
        }
    }
    if (records.size() > _chestBoxes.size())
        engine::log::Warningf("achievement gauge: {} chests of category {} have no box", records.size() - _chestBoxes.size(),
                              static_cast<int>(category));
    if (engine::Slider* gauge = _gauge.Get()) {
        gauge->SetMinValue(0);
        gauge->SetMaxValue(static_cast<float>(largest));
    }
    PlaceChests();
    UpdateGauge(false);
}

void AchievementDialogRewardGauge::PlaceChests() {
    const engine::Slider* gauge = _gauge.Get();
    const float max = gauge ? gauge->MaxValue() : 0.f;
    if (max <= 0) return;
    // Each chest sits on the gauge where its item count is reached.
    for (auto& h : _chestBoxes) {
        AchievementDialogChestBox* box = h.Get();
        auto* rt = box ? box->GetObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rt || !box->Data()) continue;
        // With a maximum of 100, counts of 20, 50 and 100 land at 0.2, 0.5 and 1. The y anchors
        // keep their scene values.
        const float at = std::clamp(static_cast<float>(box->Data()->itemCount) / max, 0.f, 1.f);
        rt->SetAnchorMin({at, rt->anchorMin.y});
        rt->SetAnchorMax({at, rt->anchorMax.y});
    }
}

void AchievementDialogRewardGauge::UpdateGauge(bool playAnimation) {
    engine::Slider* gauge = _gauge.Get();
    const int32_t items = ItemCount(_category);
    if (playAnimation && gauge) {
        // Stops the previous tween, so that two do not drive the slider at once. The chests and
        // the full mark wait for completion, which calls this method again with false and reads
        // the item count anew.
        _tween.Kill();
        _tween = engine::tween::Value(*gauge, static_cast<float>(items), GaugeSeconds);
        // The gauge may be destroyed before the tween completes; the handle then comes back empty,
        // where a captured this would dangle.
        engine::Handle<AchievementDialogRewardGauge> self(this);
        _tween.OnComplete([self] {
            if (AchievementDialogRewardGauge* g = self.Get()) {
                g->_tween = {};
                g->UpdateGauge(false);
            }
        });
        return;
    }
    if (gauge) gauge->SetValueWithoutNotify(static_cast<float>(items));
    // Without the test on the maximum, a category with no rewards would count as full at 0 of 0.
    if (engine::Object* full = _gaugeFillMax.Get())
        full->SetActive(gauge && gauge->MaxValue() > 0 && gauge->Value() >= gauge->MaxValue());
    for (auto& h : _chestBoxes)
        if (AchievementDialogChestBox* box = h.Get()) box->UpdateButton(items);
}

void AchievementDialogRewardGauge::OnDestroy() {
    _tween.Kill();
    _disposable.Dispose();
}

}  // namespace Pellmora::World

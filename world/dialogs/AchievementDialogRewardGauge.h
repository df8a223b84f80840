#pragma once
// The gauge of a category's achievement items with its reward chests along it: each chest
// wobbles once the items reach its count and opens on a tap.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ProgressionMasters.h"
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::World {

class AchievementDialogChestBox : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Button> _chestButton;
    engine::Handle<engine::Object> _check;  // shown once the chest was claimed
    engine::Handle<engine::Text> _numberLabel;
    engine::Handle<engine::Animation> _chestAnimation;  // plays while the chest can be claimed

    void Init(std::shared_ptr<const AchievementRewardData> data);
    // The state for the amount of items held now.
    void UpdateButton();
    void UpdateButton(int32_t itemCount);

    const AchievementRewardData* Data() const { return _data.get(); }

protected:
    void OnDestroy() override { _disposable.Dispose(); }

private:
    void OnChestClick();
    std::shared_ptr<const AchievementRewardData> _data;
    engine::rx::CompositeDisposable _disposable;
};

class AchievementDialogRewardGauge : public engine::Component {
public:
    static constexpr float GaugeSeconds = 0.3f;

    // Set in the scene.
    engine::Handle<engine::Slider> _gauge;
    engine::Handle<engine::Object> _gaugeFillMax;  // shown when the gauge is full
    std::vector<engine::Handle<AchievementDialogChestBox>> _chestBoxes;

    void Init(AchievementCategory category);
    // Moves the gauge to the items held: at once, or over GaugeSeconds and then at once.
    void UpdateGauge(bool playAnimation);

    // The amount held of the category's item (none for the main category).
    static int32_t ItemCount(AchievementCategory category);

protected:
    void OnDestroy() override;

private:
    void PlaceChests();
    AchievementCategory _category = AchievementCategory::Main;
    engine::tween::Tween _tween;
    engine::rx::CompositeDisposable _disposable;
};

}  // namespace Pellmora::World

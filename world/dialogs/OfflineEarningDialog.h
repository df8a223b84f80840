#pragma once
// The idle earnings: the per-minute rates of the best battle position, what has accrued with
// the running offline time, and the claim that collects it all and flies the coins and player
// experience to the header.
#include <cstdint>
#include <string>

#include "data/UserResourceType.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/math/Vec.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class OfflineEarningCell : public engine::Clonable<OfflineEarningCell> {
public:
    engine::Handle<CommonIcon> _icon;
    CommonIcon* Icon() const { return _icon.Get(); }
};

class OfflineEarningDialog : public engine::Clonable<OfflineEarningDialog, DialogBase> {
public:
    static constexpr double TimeLoopSeconds = 0.5;

    // Set in the scene. The cell recipe is never built under the parent, which is emptied.
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Text> _offlineTimeLabel;
    engine::Handle<engine::Text> _coinsPerMinuteLabel, _playerExpPerMinuteLabel, _charaExpPerMinuteLabel,
        _equipExpPerMinuteLabel;
    engine::TemplateRef _cellTemplate;
    engine::Handle<engine::RectTransform> _cellParent;
    engine::Handle<engine::Button> _claimButton;

    // Where the claimed coins and experience start their flight; set by the opener.
    engine::Vec3 ParticlePos() const { return _particlePos; }
    void SetParticlePos(engine::Vec3 pos) { _particlePos = pos; }

    void Init();
    // Rebuilds the reward cells for what has accrued (none when nothing has).
    void UpdateRewardIcon();
    OfflineEarningCell* CreateUserResourceCell(UserResourceType type, int32_t amount);
    // Collects what has accrued, if anything, and closes.
    void Claim();

    // Whole hours, minutes and seconds of two digits each ("03:00:00").
    static std::string OfflineTimeText(engine::TimeSpan span);

protected:
    void Start() override;

private:
    OfflineEarningCell* CreateCell();
    // Claim right under the last row of cells and the panel's foot under Claim, its top kept
    // where it is: no empty band whatever the number of cells.
    void FitPanelToCells();
    engine::task::Task<void> UpdateOfflineTimeLabelAsync(engine::task::CancellationToken token);
    engine::Vec3 _particlePos{};
};

}  // namespace Pellmora::World

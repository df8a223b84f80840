#pragma once
// What a claimed chest held: one icon per reward. Closing it flies the coins, emeralds and
// player experience to the header from their icons.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "shell/CommonIcon.h"
#include "world/dialogs/DialogBase.h"

namespace Pellmora::World {

class AchievementRewardDialog : public engine::Clonable<AchievementRewardDialog, DialogBase> {
public:
    AchievementRewardDialog() = default;
    // A copy starts empty: icons and subscriptions belong to the dialog that made them.
    AchievementRewardDialog(const AchievementRewardDialog& o) : Clonable(o), _iconTemplate(o._iconTemplate) {}

    // Set in the scene: the icon copied beside itself for each reward.
    engine::Handle<CommonIcon> _iconTemplate;

    // Fills the dialog with the chest's rewards; the opener calls it right after making it.
    void Init(uint64_t chestId);

    const std::vector<engine::Handle<CommonIcon>>& Icons() const { return _icons; }

protected:
    void OnDestroy() override;

private:
    std::vector<engine::Handle<CommonIcon>> _icons;
    engine::rx::CompositeDisposable _rewardDisposable;
};

}  // namespace Pellmora::World

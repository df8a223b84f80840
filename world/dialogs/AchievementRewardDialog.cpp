/*
 * Init looks the chest up, copies the icon template for each non-empty reward and remembers the
 * reward id with its icon. A subscription to the closing then publishes a header signal for each
 * remembered reward that has a signal type, carrying the icon's position. This works because
 * DialogBase announces the closing before it destroys the dialog, while the icons still exist.
 */
#include "world/dialogs/AchievementRewardDialog.h"

#include <memory>

#include "data/MasterManager.h"
#include "data/UserResourceType.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/LayoutGroup.h"
#include "progression/AchievementRewardUtility.h"
#include "progression/HeaderSignal.h"

namespace Pellmora::World {

void AchievementRewardDialog::Init(uint64_t chestId) {
    auto master = MasterManager::Instance().AchievementRewardMaster();
    auto record = master ? master->GetDataById(chestId) : nullptr;
    // With an unknown chest no icons are made, and closing sends nothing to the header.
    if (!record) {
        engine::log::Warningf("achievement reward dialog: no chest {}", chestId);
        return;
    }
    // Each reward that got an icon, with its icon: the flights on closing start there.
    auto flights = std::make_shared<std::vector<std::pair<uint64_t, engine::Handle<CommonIcon>>>>();
    CommonIcon* iconTemplate = _iconTemplate.Get();
    engine::Transform* parent = iconTemplate ? iconTemplate->GetObject().GetTransform().Parent() : nullptr;
    for (const RewardData& reward : record->rewards) {
        if (reward.id == 0 || !iconTemplate) continue;
        engine::Object* copy = engine::Instantiate(iconTemplate->GetObject(), parent ? &parent->GetObject() : nullptr);
        CommonIcon* icon = copy ? copy->GetComponent<CommonIcon>() : nullptr;
        if (!icon) continue;
        // Switched on explicitly, as a copy of an inactive template would stay hidden.
        copy->SetActive(true);
        icon->Init(reward.id, static_cast<int64_t>(AchievementRewardUtility::GetAchievementRewardAmount(reward.id, reward.param)));
        _icons.emplace_back(icon);
        flights->emplace_back(reward.id, engine::Handle<CommonIcon>(icon));
    }
    if (iconTemplate) iconTemplate->GetObject().SetActive(false);
    // Placed at once: a close in the first frame still flies from where each icon shows.
    if (parent)
        if (auto* layout = parent->GetObject().GetComponent<engine::LayoutGroup>()) layout->SetLayout();

    // Replaces the subscription of an earlier Init, which would publish its signals as well. The
    // lambda shares ownership of flights, so the list outlives this method.
    _rewardDisposable.Clear();
    OnCloseAsObservable()
        .Subscribe([flights] {
            auto& broker = engine::rx::MessageBroker::Default();
            for (const auto& [id, handle] : *flights) {
                const auto type = Header::SignalTypeForReward(id);
                if (!type) continue;
                const CommonIcon* icon = handle.Get();
                // If the icon is already gone, the signal still goes out, with a default position.
                broker.Publish(Header::HeaderSignal(*type, icon ? icon->GetTransform().Position() : engine::Vec3{}, -1));
            }
        })
        .AddTo(_rewardDisposable);
}

void AchievementRewardDialog::OnDestroy() {
    DialogBase::OnDestroy();
    _rewardDisposable.Dispose();
}

}  // namespace Pellmora::World

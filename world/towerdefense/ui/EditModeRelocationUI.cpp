#include "world/towerdefense/ui/EditModeRelocationUI.h"

#include <memory>

#include "data/LvEntityExtension.h"
#include "data/SaveDataTeam.h"
#include "shell/HapticManager.h"
#include "shell/IconBase.h"

namespace Pellmora::World::TowerDefense::UI {

using Vantorel::Ossery::Haptics::HapticType;
namespace HapticManager = Vantorel::Ossery::Haptics::HapticManager;

void EditModeRelocationUI::Start() {
    EditModeUI::Start();
    TargetButtonGroup* group = targetButtonGroup.Get();
    if (group) {
        for (const auto& b : group->AllTargetButtons())
            if (TargetButton* button = b.Get()) button->LevelUpContainerActive(false);
        for (int32_t i = 0; i < TargetButtonGroup::MinionSlotCount; ++i) {
            TargetButton* button = group->MinionTargetButtons()[static_cast<size_t>(i)].Get();
            if (!button) continue;
            button->OnRemoveClickAsObservable()
                .Subscribe([this, i](const SaveData::LvEntityPtr&) { removeMinionSubject.OnNext(i); })
                .AddTo(disposable_);
        }
    }
    if (engine::Button* ok = okButton.Get())
        SignalAsObservable(ok->onClick, *ok)
            .Subscribe([this] {
                Hide();
                onHideSubject.OnNext(engine::rx::Unit{});
            })
            .AddTo(disposable_);
}

void EditModeRelocationUI::OnDestroy() {
    EditModeUI::OnDestroy();
    removeMinionSubject.Dispose();
    onHideSubject.Dispose();
}

void EditModeRelocationUI::Show() { GetObject().SetActive(true); }

void EditModeRelocationUI::UpdateButtons(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed) {
    if (TargetButtonGroup* group = targetButtonGroup.Get()) group->UpdateAllAsRelocationUI(hero, placed);
}

void EditModeRelocationUI::UpdateMinionButton(const std::vector<SaveData::LvEntityPtr>& placed) {
    if (TargetButtonGroup* group = targetButtonGroup.Get()) group->UpdateMinionsAsRelocationUI(placed);
}

void EditModeRelocationUI::OnRayTargetClick(int32_t placeIndex, int32_t minionIndex) {
    HapticManager::Play(HapticType::MediumImpact);
    if (minionIndex == -1) {
        // The hero cannot be moved: show its reach only.
        HideMinionStatusUI();
        ShowAttackRangeCircle(placeIndex, ::Pellmora::AttackRange::Close);
        return;
    }
    if (SaveData::Team::IsPlacedIndex(minionIndex)) {
        SaveData::LvEntityPtr minion = SaveData::Team::GetMinionAtIndex(minionIndex);
        ShowMinionStatusUI(minion);
        std::shared_ptr<MinionData> record;
        const auto range = LvEntityExtension::TryGetMinionData(minion.get(), record) ? record->AttackRange()
                                                                                    : ::Pellmora::AttackRange::Close;
        ShowAttackRangeCircle(placeIndex, range);
        return;
    }
    HideMinionStatusUI();
    HideAttackRangeCircle();
    ProcessSelectMinion(minionIndex);
}

void EditModeRelocationUI::Hide() {
    ClosePanel();
    HideMinionStatusUI();
    HideAttackRangeCircle();
    GetObject().SetActive(false);
}

}  // namespace Pellmora::World::TowerDefense::UI

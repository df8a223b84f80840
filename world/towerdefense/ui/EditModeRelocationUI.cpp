/*
 * Offers the target buttons for taking minions off and reports the wish as a slot number, without
 * changing the team itself. Start hides the level-up cards and forwards each remove click to
 * removeMinionSubject; the figures arrive from outside through UpdateButtons or
 * UpdateMinionButton.
 */
#include "world/towerdefense/ui/EditModeRelocationUI.h"

#include "shell/IconBase.h"

namespace Pellmora::World::TowerDefense::UI {

void EditModeRelocationUI::Start() {
    EditModeUI::Start();
    TargetButtonGroup* group = targetButtonGroup.Get();
    if (group) {
        for (const auto& b : group->AllTargetButtons())
            if (TargetButton* button = b.Get()) button->LevelUpContainerActive(false);
        // The loop goes by minion slot, and the lambda keeps its own copy of i, so listeners learn
        // the slot and not the place index. The clicked entity is not needed.
        for (int32_t i = 0; i < TargetButtonGroup::MinionSlotCount; ++i) {
            TargetButton* button = group->MinionTargetButtons()[static_cast<size_t>(i)].Get();
            if (!button) continue;
            button->OnRemoveClickAsObservable()
                .Subscribe([this, i](const SaveData::LvEntityPtr&) { removeMinionSubject.OnNext(i); })
                .AddTo(disposable_);
        }
    }
}

void EditModeRelocationUI::OnDestroy() {
    EditModeUI::OnDestroy();
    removeMinionSubject.Dispose();
}

// Only switches the layer on and refills nothing, so the buttons show whatever the last update
// gave them.
void EditModeRelocationUI::Show() { GetObject().SetActive(true); }

void EditModeRelocationUI::UpdateButtons(const SaveData::LvEntityPtr& hero, const std::vector<SaveData::LvEntityPtr>& placed) {
    if (TargetButtonGroup* group = targetButtonGroup.Get()) group->UpdateAllAsRelocationUI(hero, placed);
}

void EditModeRelocationUI::UpdateMinionButton(const std::vector<SaveData::LvEntityPtr>& placed) {
    if (TargetButtonGroup* group = targetButtonGroup.Get()) group->UpdateMinionsAsRelocationUI(placed);
}

void EditModeRelocationUI::OnRayTargetClick(int32_t placeIndex, int32_t minionIndex) {
    // The hero cannot be moved: its place shows its reach only.
    ShowTappedPlace(placeIndex, minionIndex);
}

}  // namespace Pellmora::World::TowerDefense::UI

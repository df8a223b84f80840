/*
 * Show stores a minion and draws it through Refresh, and each enhancement message runs the same
 * Refresh. That step first swaps the held copy for the saved one when a match is found, so later
 * detail clicks hand out the newer entity too. Hide drops the minion, which turns further messages
 * into no-ops until the next Show.
 */
#include "world/towerdefense/ui/MinionStatusUI.h"

#include <memory>
#include <string>

#include "data/LvEntityExtension.h"
#include "data/UnitStatus.h"
#include "shell/IconBase.h"
#include "world/dialogs/EditModeMessageBroker.h"
#include "world/towerdefense/domain/EnhanceUtility.h"

namespace Pellmora::World::TowerDefense::UI {

void MinionStatusUI::Start() {
    if (engine::Button* close = closeButton.Get())
        SignalAsObservable(close->onClick, *close).Subscribe([this] { Hide(); }).AddTo(disposable_);
    EditModeMessageBroker::OnEnhancedReceiveAsObservable().Subscribe([this] { Refresh(); }).AddTo(disposable_);
}

void MinionStatusUI::OnDestroy() { disposable_.Dispose(); }

void MinionStatusUI::Show(const SaveData::LvEntityPtr& minion) {
    minionEntity = minion;
    // Filled before activation, so the previous minion's texts and stars are not shown first.
    Refresh();
    GetObject().SetActive(true);
    if (engine::Animation* a = openAnimation.Get()) a->Play();
}

void MinionStatusUI::Hide() {
    GetObject().SetActive(false);
    minionEntity.reset();
}

void MinionStatusUI::Refresh() {
    if (!minionEntity) return;
    // A copy handed over before a visit to the team screen may be behind the save.
    if (SaveData::LvEntityPtr saved = Domain::EnhanceUtility::FindSavedMinion(minionEntity)) minionEntity = saved;
    std::shared_ptr<MinionData> record;
    if (engine::Text* name = nameText.Get())
        name->SetText(LvEntityExtension::TryGetMinionData(minionEntity.get(), record) ? record->Name() : std::string());
    if (engine::Text* level = levelText.Get()) level->SetText(std::to_string(minionEntity->lv));
    // Star i is lit while i is below the rank: rank 3 lights stars 0, 1 and 2 and turns the others
    // off.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Object* star = stars[i].Get()) star->SetActive(static_cast<int32_t>(i) < minionEntity->rank);
    auto status = MinionStatus::CreateByEntity(minionEntity);
    if (engine::Text* attack = attackText.Get()) attack->SetText(status ? std::to_string(status->MaxAtk()) : "0");
}

engine::rx::Observable<SaveData::LvEntityPtr> MinionStatusUI::OnDetailClickAsObservable() {
    engine::Button* detail = detailButton.Get();
    if (!detail) return engine::rx::Observable<SaveData::LvEntityPtr>::Never();
    engine::Handle<MinionStatusUI> self(this);
    // The minion is read at click time, so one subscription serves every later Show; a click with
    // no popup or no minion left yields null.
    return SignalAsObservable(detail->onClick, *detail).Select([self](const engine::rx::Unit&) {
        return self ? self->minionEntity : SaveData::LvEntityPtr();
    });
}

}  // namespace Pellmora::World::TowerDefense::UI

// The equipment dialog: one item with its rank, level, status, power and level-up control;
// it attaches the item to the hero's slot of its kind or detaches it.
#include <fmt/format.h>

#include "data/LvEntityExtension.h"
#include "data/MasterManager.h"
#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "progression/AchievementUtility.h"
#include "shell/KPIEventSender.h"
#include "shell/SceneObjectExtensions.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

namespace {

// Runs the equipment dialog from opening to closing for the one item named by the flow record. The
// state coroutine fills the view, starts the level-up control, waits for a single choice, changes
// the saved slots if asked and returns a record leading back to the screen below. Level-ups happen
// while it waits: each is saved by a subscription, which then redraws the dialog through the same
// update method that filled it. Weapons and other equipment have separate dialogs, and isWeapon
// selects which one throughout.
UIEquipDetailDialogBehaviour* EquipDialogOf(UIFacadeTeamBehaviour* facade, bool isWeapon) {
    if (!facade) return nullptr;
    return isWeapon ? facade->EquipWeaponDialog.Get() : facade->EquipDialog.Get();
}

// Compares own ids, not master ids, so a second copy of an equipped item still counts as
// unequipped. Null and empty slots are skipped.
bool IsEquipped(const SaveData::LvEntityPtr& item) {
    if (!item) return false;
    for (const auto& slot : SaveData::Team::EquipSlot())
        if (slot && !slot->IsEmpty() && slot->ownId == item->ownId) return true;
    return false;
}

// Adds the plus sign that plain number text lacks: 12 gives "+12", 0 gives "0" and -3 gives "-3".
std::string SignedText(int64_t v) { return v > 0 ? fmt::format("+{}", v) : std::to_string(v); }

}  // namespace

// Fills the dialog in stages and stops at the first piece of data that is missing, so the stages
// already done stay on show. It runs on opening and again after each level-up.
void TeamSceneBehaviour::UpdateEquipDetailView(bool isWeapon, const SaveData::LvEntityPtr& item) {
    UIEquipDetailDialogBehaviour* ui = EquipDialogOf(uiFacade.Get(), isWeapon);
    if (!ui || !item) return;
    std::shared_ptr<EquipData> record;
    LvEntityExtension::TryGetEquipData(item.get(), record);
    ui->ShowRankAndName(item->rank, record ? record->name : std::string());
    std::shared_ptr<const RankData> rankRow;
    // Level, costs, picture and status all come after this, so without a rank row only the rank
    // and name are shown.
    if (!LvEntityExtension::TryGetEquipRankData(item.get(), rankRow)) return;
    std::shared_ptr<const CostData> costRow;
    LvEntityExtension::TryGetEquipCostData(item.get(), costRow);
    // The cost row may be null here and is passed on as a plain pointer, while the rank row is
    // known to exist.
    ui->ShowLevelAndCosts(*item, record ? record->description : std::string(), *rankRow, costRow.get(), "equipment");
    if (CommonIcon* icon = ui->Icon.Get()) {
        icon->Init(item->id, item->rank, item->lv);
        // The dialog shows the level large beside the picture.
        if (engine::Text* lv = icon->_lvLabel.Get()) lv->GetObject().SetActive(false);
    }

    if (!record) return;
    auto status = EquipStatus::CreateByEntity(item);
    std::shared_ptr<const RankMaster> ranks;
    if (!MasterManager::Instance().TryGetRankMaster(record->rankId, ranks)) return;
    if (engine::Text* t = ui->TextAttackRange.Get())
        t->SetText("Attack Range: " + AttackRangeExtension::ToTextString(record->attackRange));
    if (engine::Text* t = ui->TextMeshTotalPower.Get()) t->SetText(std::to_string(status ? status->GetCalcTotalPower() : 0));
    // Ranks count from 1: with five rows, 1 to 5 pass, and 0 or 6 ends the update before the
    // status rows are touched.
    if (ranks->RankList().empty() || record->rank == 0 || record->rank > ranks->RankList().size()) return;
    UIStatusViewBehaviour* rows = ui->StatusView.Get();
    if (!rows || !status) return;
    // Only the rows with a value are shown below, so all are hidden first; otherwise a row from an
    // earlier item could remain. Values of 12, 0 and -3 give two rows, "+12" and "-3".
    rows->HideRows();
    const int64_t values[] = {status->MaxAtk(), status->MaxDef(), status->MaxHp()};
    const int kinds[] = {UIStatusViewBehaviour::AttackKind, UIStatusViewBehaviour::DefenseKind, UIStatusViewBehaviour::HpKind};
    for (int i = 0; i < 3; ++i)
        if (values[i] != 0) rows->ShowRow(SignedText(values[i]), kinds[i]);
}

// The parameters are taken by value because the coroutine goes on using them after its caller's
// expression has ended.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::EquipDialogMainLoopAsyncTask(TeamSceneFlowInfo flowInfo, bool isWeapon,
                                                                          CancellationToken cancellationToken) {
    TeamState::LocalCancellation local(cancellationToken);
    // Every wait below, the level-up subscription and the level-up control are tied to this one
    // token.
    const CancellationToken token = local.Token();
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UIEquipDetailDialogBehaviour* ui = EquipDialogOf(facade, isWeapon);
    const SaveData::LvEntityPtr selectedEntity = TeamState::EntityOf(flowInfo.ContextObject());
    // Checked before PlayShow, so a record without a unit goes straight back and the dialog never
    // opens.
    if (!ui || !selectedEntity) {
        engine::log::Warning("TeamSceneBehaviour: no equipment dialog or no item to show.");
        co_return TeamState::BackRecord(flowInfo);
    }
    ui->PlayShow();
    TeamState::HideAll(ui->ParticlesOnLevelUp);

    std::shared_ptr<EquipData> record;
    std::shared_ptr<const RankData> equipRankData;
    std::shared_ptr<const CostMaster> costMaster;
    LvEntityExtension::TryGetEquipData(selectedEntity.get(), record);
    LvEntityExtension::TryGetEquipRankData(selectedEntity.get(), equipRankData);
    // The null test must come first, as the cost lookup reads record->costId. Missing data only
    // brings a warning: the dialog still opens, and the item can still be attached or detached.
    if (!record || !MasterManager::Instance().TryGetCostMaster(record->costId, costMaster))
        engine::log::Warningf("TeamSceneBehaviour: equipment {} has no record or cost table; it cannot level up.",
                              selectedEntity->id);
    if (!equipRankData)
        engine::log::Warningf("TeamSceneBehaviour: equipment {} has no rank row; it cannot level up.", selectedEntity->id);

    const bool attached = IsEquipped(selectedEntity);
    // The two buttons exclude each other. The state is read once, which is enough because
    // attaching or detaching closes the dialog.
    SceneObjectExtensions::SetActiveSafe(ui->ButtonAttach, !attached);
    SceneObjectExtensions::SetActiveSafe(ui->ButtonDetach, attached);
    UpdateEquipDetailView(isWeapon, selectedEntity);

    auto frame = engine::task::NextFrame(token);
    co_await frame;

    // Subscribed before the control starts, so no level is paid without being saved.
    if (LevelUpButtonBehaviour* levelUp = ui->LevelUpButton.Get()) {
        // The handler looks the facade and its views up again on each event instead of capturing
        // the pointers held by the coroutine.
        levelUp->OnLevelUpAsObservable()
            .Subscribe([this, isWeapon](const LevelUpEvent& e) {
                if (!e.unit) return;
                // The save comes before the counters, the event and the redraw, so those follow a
                // level that is already stored. Both the owned list and the equipment slots are
                // given the new unit.
                SaveData::Team::SetPossessionEquip(e.unit);
                SaveData::Team::SetEquipSlot(e.unit);
                AchievementUtility::IncrementCount(AchievementType::EquipUpgrade);
                KPIEventSender::SendEquipLvUpEvent(e.unit->lv, e.unit->id);
                UpdateEquipDetailView(isWeapon, e.unit);
                UIFacadeTeamBehaviour* f = uiFacade.Get();
                // The hero panel has level-up marks of its own, which a paid level can make out of
                // date.
                if (UIHeroWithEquipSlotBehaviour* panel = f ? f->HeroWithEquipSlot.Get() : nullptr) panel->UpdateLvUpIcons();
                if (UIEquipDetailDialogBehaviour* view = EquipDialogOf(f, isWeapon)) TeamState::PlayAll(view->ParticlesOnLevelUp);
                ButtonHaptic();
            })
            .AddTo(token);
        // The rank row goes in as a raw pointer, null if none was found. The shared pointer above
        // stays in the coroutine frame, which keeps the row alive while the dialog waits. The flag
        // is true only when the dialog was opened from the possession list.
        TeamState::StartLevelUp(*levelUp, token, costMaster, selectedEntity, equipRankData.get(),
                                flowInfo.NextOperation() == Op::EquipDetailUIFromPossessionList,
                                SaveData::Team::PossessionEquipList(), SaveData::Team::EquipSlot());
    }

    // The choice is subscribed to only after the opening animation, so a tap made during it is not
    // taken as an answer.
    auto opening = TeamState::WaitWhilePlaying(ui->ShowAnimation, token);
    co_await opening;

    // Completes with the first record, so a quick second tap cannot attach or detach again.
    // EquipItem and Disarm are the operations handled below; any other leaves the slots alone and
    // just closes.
    auto first = engine::rx::FirstAsync(
        TeamState::DialogRecords(*ui, flowInfo.NextOperation(), Op::EquipItem, Op::Disarm), token);
    const TeamSceneFlowInfo chosen = co_await first;
    ButtonHaptic();

    // Every way out goes back to the screen below, which rebuilds itself from the save.
    TeamSceneFlowInfo result = TeamState::BackRecord(flowInfo);
    UIHeroWithEquipSlotBehaviour* panel = facade ? facade->HeroWithEquipSlot.Get() : nullptr;
    // Without a master record the slot kind is worked out from the item's id, so such an item can
    // still be attached.
    const EquipSlot kind = record ? record->slot : OffsetID::GetEquipSlotType(selectedEntity->id);
    const int32_t index = panel ? panel->GetEquipSlotIndex(kind) : -1;
    if (chosen.NextOperation() == Op::EquipItem) {
        // The index is tested first, so the -1 of a missing panel never reaches the save. On
        // success the record going back also carries the item's master record; a failure keeps the
        // plain one.
        if (index >= 0 && SaveData::Team::SetEquipSlot(index, selectedEntity)) {
            result = TeamState::BackRecord(flowInfo, record);
        } else {
            engine::log::Warningf("TeamSceneBehaviour: equipment {} has no slot to go into.", selectedEntity->id);
            TeamState::ShowFailure();
        }
    } else if (chosen.NextOperation() == Op::Disarm) {
        // The slot that holds the item, not merely the first of its kind.
        int32_t holding = -1;
        const auto& slots = SaveData::Team::EquipSlot();
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->ownId == selectedEntity->ownId) holding = static_cast<int32_t>(i);
        // A holding of -1 means no slot has this own id, and the removal is then not tried. A
        // failure is reported, but the dialog closes all the same.
        if (holding < 0 || !SaveData::Team::RemoveEquipSlot(holding)) {
            engine::log::Warningf("TeamSceneBehaviour: equipment {} is in no slot to leave.", selectedEntity->id);
            TeamState::ShowFailure();
        }
    }
    // Shared by all choices, failed ones included. The tutorial step ends after the slots have
    // been changed and the dialog hidden.
    ui->HideByCanvasGroup();
    EndTutorial();
    co_return result;
}

}  // namespace Pellmora::Team

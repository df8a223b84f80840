// The minion dialog: one minion with its rank, level, attack and level-up control (tap or
// hold), and the ways to place it on a defender place or take it off.
#include "data/LvEntityExtension.h"
#include "data/MasterManager.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "progression/AchievementUtility.h"
#include "shell/KPIEventSender.h"
#include "shell/SceneObjectExtensions.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

// Shows one minion in a dialog and turns the player's tap into a record for the caller. The view
// method paints the dialog from an entity, once at opening and again after each level gained. The
// loop starts the level-up control, lets the opening clip finish and then takes a single tap.
// Levels and a removal are saved here, while a join is only passed on, with the unit, for the next
// screen to carry out.
void TeamSceneBehaviour::UpdateMinionDetailView(const SaveData::LvEntityPtr& minion) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UIMinionDetailDialogBehaviour* ui = facade ? facade->MinionDialog.Get() : nullptr;
    if (!ui || !minion) return;
    std::shared_ptr<MinionData> record;
    LvEntityExtension::TryGetMinionData(minion.get(), record);
    // A minion without a master record still shows its rank, with an empty name.
    ui->ShowRankAndName(minion->rank, record ? record->name : std::string());
    std::shared_ptr<const RankData> rankRow;
    // Without a rank row there is no limit to show, so the level, the costs and all below keep
    // their earlier content.
    if (!LvEntityExtension::TryGetMinionRankData(minion.get(), rankRow)) return;
    // The row is chosen by the current level, so a minion at level 5 shows the price in row 5. It
    // may be null and is passed on as such.
    std::shared_ptr<const CostData> costRow = record ? record->GetCostData(minion->lv) : nullptr;
    ui->ShowLevelAndCosts(*minion, record ? record->description : std::string(), *rankRow, costRow.get(), "minion");

    if (!record) return;
    auto status = MinionStatus::CreateByEntity(minion);
    std::shared_ptr<const RankMaster> ranks;
    if (!MasterManager::Instance().TryGetRankMaster(record->rankId, ranks)) return;
    if (engine::Text* t = ui->TextAttackRange.Get())
        t->SetText("Attack Range: " + AttackRangeExtension::ToTextString(record->attackRange));
    if (CharacterIcon* icon = ui->CharacterIcon.Get()) icon->Init(minion->id, minion->rank);
    // Ranks count from 1. With five rows in the table 1 to 5 pass, while 0 and 6 leave the status
    // rows untouched.
    if (ranks->RankList().empty() || record->rank == 0 || record->rank > ranks->RankList().size()) return;
    UIStatusViewBehaviour* rows = ui->StatusView.Get();
    if (!rows || !status) return;
    // Clears what an earlier paint left, so a repaint after a level does not add a second attack
    // row. An attack of 0 leaves no row at all.
    rows->HideRows();
    if (status->MaxAtk() != 0) rows->ShowRow(std::to_string(status->MaxAtk()), UIStatusViewBehaviour::AttackKind);
}

// A back record is the entering one turned round: entered from A to B, it leads from B to A with
// the same index.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::MinionDialogMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                           CancellationToken cancellationToken) {
    TeamState::LocalCancellation local(cancellationToken);
    const CancellationToken token = local.Token();
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UIMinionDetailDialogBehaviour* ui = facade ? facade->MinionDialog.Get() : nullptr;
    // The context must hold exactly an LvEntityPtr. Anything else reads as null, and the dialog
    // goes straight back without being shown.
    const SaveData::LvEntityPtr selectedEntity = TeamState::EntityOf(flowInfo.ContextObject());
    if (!ui || !selectedEntity) {
        engine::log::Warning("TeamSceneBehaviour: no minion dialog or no minion to show.");
        co_return TeamState::BackRecord(flowInfo);
    }
    // Nothing is awaited between here and the wait for the clip, so the texts and buttons are set
    // before the first pause.
    ui->PlayShow();
    TeamState::HideAll(ui->ParticlesOnLevelUp);

    std::shared_ptr<MinionData> minionData;
    LvEntityExtension::TryGetMinionData(selectedEntity.get(), minionData);
    UpdateMinionDetailView(selectedEntity);
    std::shared_ptr<const CostMaster> costMaster;
    std::shared_ptr<const RankData> rankRow;
    // A missing table only warns; the dialog still opens and can place or remove the minion.
    if (!MasterManager::Instance().TryGetMinionCostMaster(selectedEntity->id, costMaster))
        engine::log::Warningf("TeamSceneBehaviour: minion {} has no cost table; it cannot level up.", selectedEntity->id);
    if (!LvEntityExtension::TryGetMinionRankData(selectedEntity.get(), rankRow))
        engine::log::Warningf("TeamSceneBehaviour: minion {} has no rank row; it cannot level up.", selectedEntity->id);

    // Placing: a minion not placed can join; a placed one can move or leave.
    const bool placed = SaveData::Team::IsPlacedMinion(selectedEntity);
    // A unit with an empty ownId cannot be placed, so it gets no attach button.
    SceneObjectExtensions::SetActiveSafe(ui->ButtonAttach, !selectedEntity->ownId.empty());
    SceneObjectExtensions::SetActiveSafe(ui->ButtonDetach, placed);
    if (engine::Button* attach = ui->ButtonAttach.Get()) {
        if (auto* label = attach->GetComponentInChildren<engine::Text>()) label->SetText(placed ? "MOVE" : "JOIN");
        // Beside REMOVE when the minion is placed, in the middle when it stands alone.
        if (auto* rect = attach->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {placed ? -UIMinionDetailDialogBehaviour::AttachButtonOffset : 0.f, rect->anchoredPosition.y};
    }

    if (LevelUpButtonBehaviour* levelUp = ui->LevelUpButton.Get()) {
        // Subscribed before the control starts, so that the first level gained is not missed.
        levelUp->OnLevelUpAsObservable()
            .Subscribe([this](const LevelUpEvent& e) {
                if (!e.unit) return;
                // The owned list and the places are both written, because the control searches one
                // or the other depending on where the dialog was opened. Saving only one would
                // leave an old level in the other.
                SaveData::Team::SetPossessionMinion(e.unit);
                SaveData::Team::SetPlaceMinion(e.unit);
                AchievementUtility::IncrementCount(AchievementType::MinionUpgrade);
                KPIEventSender::SendMinionLvUpEvent(e.unit->lv, e.unit->id);
                // Painted from the event's unit, which carries the new level, not from the entity
                // the dialog was opened with.
                UpdateMinionDetailView(e.unit);
                UIFacadeTeamBehaviour* f = uiFacade.Get();
                if (UIHeroWithEquipSlotBehaviour* panel = f ? f->HeroWithEquipSlot.Get() : nullptr) panel->UpdateLvUpIcons();
                if (UIMinionDetailDialogBehaviour* view = f ? f->MinionDialog.Get() : nullptr)
                    TeamState::PlayAll(view->ParticlesOnLevelUp);
                ButtonHaptic();
                // Moves the tutorial on to joining only while levelling up is the step due next,
                // so other levels leave it alone.
                if (SaveData::Tutorial::NextTutorialId() == TutorialId::TeamTapToLevelUpMinion) {
                    EndTutorial();
                    BeginTutorial(TutorialId::TeamTapToJoinMinion, 5);
                }
            })
            .AddTo(token);
        // Opened from the owned list, the control searches the owned minions; otherwise it
        // searches the places.
        TeamState::StartLevelUp(*levelUp, token, costMaster, selectedEntity, rankRow.get(),
                                flowInfo.NextOperation() == Op::MinionDetailUIFromPossessionList,
                                SaveData::Team::PossessionMinionList(), SaveData::Team::PlaceMinionList());
    }

    auto opening = TeamState::WaitWhilePlaying(ui->ShowAnimation, token);
    // The dialog's buttons are not listened to until the clip ends, though the level-up control is
    // already running.
    co_await opening;
    BeginTutorial(TutorialId::TeamTapToLevelUpMinion, 5);

    const Op self = flowInfo.NextOperation();
    auto first = engine::rx::FirstAsync(
        TeamState::DialogRecords(*ui, self, Op::JoinMinionWithChoiceIndexUI, Op::LeaveMinion), token);
    const TeamSceneFlowInfo chosen = co_await first;
    ButtonHaptic();

    // Going back is the default, which covers both the back button and a tap around the dialog.
    TeamSceneFlowInfo result = TeamState::BackRecord(flowInfo);
    if (chosen.NextOperation() == Op::JoinMinionWithChoiceIndexUI) {
        // Nothing is saved yet: the record keeps the entering index and names this dialog as the
        // last operation.
        result = TeamSceneFlowInfo(Op::JoinMinionWithChoiceIndexUI, self, flowInfo.ContextInt(), selectedEntity);
    } else if (chosen.NextOperation() == Op::LeaveMinion) {
        const int32_t place = SaveData::Team::GetPlaceIndex(selectedEntity);
        // The sign is tested first, so a minion without a place never reaches the save with a
        // negative index. On failure the dialog still closes with the plain back record.
        if (place >= 0 && SaveData::Team::SetEmptyPlaceMinion(place)) {
            // Carrying the unit lets the opener tell a removal from a plain return, which has no
            // context.
            result = TeamState::BackRecord(flowInfo, selectedEntity);
            if (UIHeroWithEquipSlotBehaviour* panel = facade->HeroWithEquipSlot.Get()) {
                // Created after the place was emptied, so the panel shows the hero without that
                // minion.
                auto hero = HeroStatus::Create();
                panel->UpdateHeroStatus(hero.get());
            }
        } else {
            engine::log::Warningf("TeamSceneBehaviour: minion {} stands on no place to leave.", selectedEntity->id);
            TeamState::ShowFailure();
        }
    }
    ui->HideByCanvasGroup();
    EndTutorial();
    // Leaving the scope releases the local cancellation, which ends the level-up loop and its
    // subscription.
    co_return result;
}

}  // namespace Pellmora::Team

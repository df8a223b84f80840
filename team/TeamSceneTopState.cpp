// The top screen: the hero, its equipment and the placed minions, with the ways to the hero
// and minion screens. No record of the game leads here.
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveDataTeam.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "team/TeamSaveCheck.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

// Fills the top view from the save and waits until the player picks a way onward. Cells get their
// units first, because the icon updates work on those cells; level, power and badges follow. One
// wait then covers the buttons and all the cells, and it is repeated when the tapped cell holds no
// unit. The chosen record goes back to the caller, and back also leaves the team scene.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::TopUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                    CancellationToken cancellationToken) {
    TeamState::LocalCancellation local(cancellationToken);
    const CancellationToken token = local.Token();

    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UITeamTopBehaviour* top = facade ? facade->Top.Get() : nullptr;
    if (!top) {
        engine::log::Error("TeamSceneBehaviour: the team screen has no top view.");
        auto never = engine::task::WaitUntilCanceled(token);
        co_await never;
    }

    // 1. Equipped items into the hero panel's cells.
    const auto& cells = top->CurrentEquipIcons();
    const auto slotCount = SaveData::Team::EquipSlot().size();
    for (size_t i = 0; i < cells.size(); ++i) {
        // With six cells and four saved slots, cells 0 to 3 are filled, then index 4 logs [4/4]
        // and ends the loop, so cell 5 is not visited either. The check keeps a short save from
        // being read past its end.
        if (i >= slotCount) {
            engine::log::Warning(engine::format::Format("Invalid SaveData EquipSlot length[{0}/{1}].",
                                                        static_cast<int32_t>(i), static_cast<int32_t>(slotCount)));
            break;
        }
        if (UIEquipIconBehaviour* cell = cells[i]) cell->SetEntity(TeamSaveCheck::OwnedEquipInSlot(static_cast<int32_t>(i)));
    }
    // The index in the view is also the place number in the save, so the order of these cells
    // matters.
    for (size_t i = 0; i < top->MinionsOfUnion.size(); ++i)
        if (UIMinionIconBehaviour* cell = top->MinionsOfUnion[i])
            cell->SetEntity(TeamSaveCheck::OwnedMinionInPlace(static_cast<int32_t>(i)));

    // 2. Hero, cells, power.
    std::shared_ptr<HeroStatus> hero = HeroStatus::Create();
    if (auto* lv = top->TextMeshHeroLv.Get()) lv->SetText(engine::format::Format("Lv.{0}", hero ? hero->Lv() : 0));
    UITeamUtility::UpdateEquipIcon(&cells, nullptr);
    UITeamUtility::UpdateMinionIcon(&top->MinionsOfUnion, nullptr);
    if (auto* power = top->TextMeshHeroTotalPower.Get())
        power->SetText(std::to_string(UITeamUtility::GetTotalTeamPower(hero.get())));
    // Without a hero status the icon falls back to rank 1, as the level text above falls back to
    // 0.
    if (auto* icon = top->HeroIcon.Get()) icon->Init(OffsetID::HeroId, hero ? hero->LvEntity.rank : 1);

    // 3. Badges.
    bool heroCanLevel = false;
    if (hero) {
        std::shared_ptr<const CostMaster> costs;
        auto rank = hero->GetRankData();
        // Below the cap only: a hero at level 50 with maxLv 50 gets no level-up badge, however
        // much the player could pay. At 49 the cost row for level 49 decides.
        if (rank && hero->Lv() < rank->maxLv && MasterManager::Instance().TryGetHeroCostMaster(costs)) {
            auto row = costs->GetDataByLv(hero->Lv());
            heroCanLevel = UITeamUtility::CanBuyRow(row.get());
        }
    }
    // One badge stands for three reasons: an equipped item can level up, the hero can, or an owned
    // item could be equipped. Any one of them is enough.
    if (auto* badge = top->HeroLvUpIcon.Get())
        badge->SetActive(UITeamUtility::HaveAtLeastOneLvUpAvailableEquips(true) || heroCanLevel ||
                         UITeamUtility::HaveAtLeastOneEquipAbleItemOwn());
    if (auto* badge = top->MinionLvUpIcon.Get()) badge->SetActive(UITeamUtility::HaveAtLeastOneLvUpAvailableMinions(true));

    // 4. Tutorial steps of this screen.
    for (TutorialId id : {TutorialId::TeamTapToMinionEdit, TutorialId::TeamTapToGoToWorld1, TutorialId::TeamTapToGoToWorld2,
                          TutorialId::TeamTapToHeroEnhance})
        BeginTutorial(id, 4);

    // 5. Controls.
    const Op self = flowInfo.NextOperation();
    TeamSceneFlowInfo chosen;
    // The wait ends after one event, so a tap on an empty cell needs a fresh set of subscriptions;
    // without the loop it would leave the screen with no unit to show.
    while (true) {
        std::vector<engine::rx::Observable<TeamSceneFlowInfo>> controls;
        controls.push_back(TeamState::ButtonRecord(top->ButtonHeroUpgrade.Get(), Op::HeroEnhanceUI, self));
        controls.push_back(TeamState::BackButtonRecord(*top, top->ButtonBack.Get(), Op::BackTo, self));
        controls.push_back(TeamState::CellRecord(top->MinionsOfUnion, Op::MinionDetailFromDirect, self));
        controls.push_back(TeamState::ButtonRecord(top->ButtonMinionEdit.Get(), Op::EditMinionsUI, self));
        controls.push_back(TeamState::CellRecord(cells, Op::EquipDetailUIFromDirect, self));
        auto first = engine::rx::FirstAsync(engine::rx::Merge(std::move(controls)), token);
        chosen = co_await first;
        // Comes before the check for a unit, so a tap on an empty cell is felt too.
        ButtonHaptic();
        const bool isCell =
            chosen.NextOperation() == Op::MinionDetailFromDirect || chosen.NextOperation() == Op::EquipDetailUIFromDirect;
        // Only cell records are tested, because the button records carry no unit and would
        // otherwise be turned away as well.
        if (isCell && !TeamState::CarriesUnit(chosen)) continue;  // an empty place or slot
        break;
    }

    // Comes before LeaveTeamScene, so this screen's token is released while the scene is still in
    // place.
    local.Release();
    EndTutorial();
    if (chosen.NextOperation() == Op::BackTo) LeaveTeamScene();
    co_return chosen;
}

}  // namespace Pellmora::Team

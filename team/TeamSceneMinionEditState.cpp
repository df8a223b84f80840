// The minion list: every owned minion, the placed ones first and marked, with the ways to a
// minion's dialog, to the minion merge screen and back to the world.
#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "team/CharacterIconFactory.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

// Lists the owned minions and returns the record of the first control used: a cell, the merge
// button or back. Cells are made by a factory, sorted, marked and then merged with the buttons
// into one wait. They have to go back to that factory both after a choice and on cancellation, so
// the list is cleared on each of those two paths. Choosing back also leaves the team scene.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::MinionEditUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                           CancellationToken cancellationToken) {
    TeamState::LocalCancellation local(cancellationToken);
    const CancellationToken token = local.Token();
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UIMinionEditBehaviour* ui = facade ? facade->MinionEdit.Get() : nullptr;
    if (!ui) {
        engine::log::Error("TeamSceneBehaviour: the team screen has no minion list.");
        auto never = engine::task::WaitUntilCanceled(token);
        co_await never;
    }
    if (engine::Button* cancel = ui->CancelButton.Get()) cancel->GetObject().SetActive(false);
    for (auto& effect : ui->ParticlesOnJoin)
        if (engine::UIParticle* e = effect.Get()) e->GetObject().SetActive(false);

    CharacterIconFactory* factory = CharacterIconFactory::Instance();
    UIMinionItemListBehaviour* list = ui->PossessionMinionsList.Get();
    std::vector<UIMinionIconBehaviour*> cells;
    if (list) {
        // Clearing first keeps cells of an earlier visit from mixing with the new ones.
        list->Clear(factory);
        for (const auto& minion : SaveData::Team::PossessionMinionList()) list->CreateWithAddToList(factory, minion);
        list->Sort(false, 0);
        cells = list->CellPointers();
    }
    // The placed minions come first: mark them until the first that is not placed.
    for (UIMinionIconBehaviour* cell : cells) {
        // Stopping early is right only because the sort puts placed minions in front: with two
        // placed out of ten, the third cell ends the loop. Another sort order would leave some
        // unmarked.
        if (!SaveData::Team::IsPlacedMinion(cell->EntityData)) break;
        if (!cell->CheckImage) continue;
        cell->SetCheckShown(true);
        cell->ColorToDarken();
    }

    // The tutorial points at the first cell's frame, so this step is skipped when no minion is
    // owned or the icon has no frame.
    if (!cells.empty())
        if (CharacterIcon* icon = cells.front()->CharacterIcon.Get())
            if (engine::Image* frame = icon->FrameImage()) BeginTutorial(TutorialId::TeamTapToSelectMinion, 7, frame);
    BeginTutorial(TutorialId::TeamTapToGoToTop1, 7);
    UITeamUtility::UpdateMinionsLvUpAvailableBadge(nullptr, &cells);

    const Op self = flowInfo.NextOperation();
    std::vector<engine::rx::Observable<TeamSceneFlowInfo>> controls;
    controls.push_back(TeamState::BackButtonRecord(*ui, ui->ButtonBack.Get(), Op::BackTo, self));
    controls.push_back(TeamState::CellRecord(cells, Op::MinionDetailUIFromPossessionList, self));
    controls.push_back(TeamState::ButtonRecord(ui->MergeButton.Get(), Op::MergeMinionUI, self));
    auto first = engine::rx::FirstAsync(engine::rx::Merge(std::move(controls)), token);
    TeamSceneFlowInfo chosen;
    try {
        // The wait throws when the token is cancelled; the cells are given back before the
        // exception goes on, as the normal clearing below is then never reached.
        chosen = co_await first;
    } catch (const engine::task::OperationCanceledException&) {
        if (list) list->Clear(factory);
        throw;
    }
    ButtonHaptic();

    EndTutorial();
    // The cell pointers in cells must not be used from here on.
    if (list) list->Clear(factory);
    // Released by hand, so the screen's own token is dealt with before LeaveTeamScene runs and not
    // only when the coroutine ends.
    local.Release();
    if (chosen.NextOperation() == Op::BackTo) LeaveTeamScene();
    co_return chosen;
}

}  // namespace Pellmora::Team

// The join-position screen: the chosen minion flies to one of the eight defender places. An
// unplaced minion goes to the first empty place at once; a placed one moves to the place
// tapped.
#include "data/LvEntityExtension.h"
#include "data/SaveDataTeam.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "team/TeamSaveCheck.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

namespace {

// A missing minion, or one for which no status can be made, counts as 0, so callers can add up
// places without testing them first.
uint64_t PowerOf(const SaveData::LvEntityPtr& minion) {
    auto status = minion ? MinionStatus::CreateByEntity(minion) : nullptr;
    return status ? status->GetCalcTotalPower() : 0;
}

// Draws one place from the save, so it serves both to build the screen and to refresh a place
// after a minion has been put there. The dashes are written first and stay for an empty place or
// for a minion whose master data cannot be found.
void SetupMinionSlot(UIMinionIconBehaviour& cell, int32_t index) {
    if (auto* t = cell.TextMeshLv.Get()) t->SetText("---");
    if (auto* t = cell.TextMeshBattlePower.Get()) t->SetText("----");
    cell.SetIndex(index);
    const SaveData::LvEntityPtr minion = TeamSaveCheck::OwnedMinionInPlace(index);
    cell.SetEntity(minion);
    StatusPtr status;
    std::shared_ptr<MinionData> record;
    // The rank 1 status is fetched only as a test that the data exists. The power shown comes from
    // PowerOf, which works from the minion itself.
    if (minion && LvEntityExtension::TryGetMinionData(minion.get(), record) &&
        LvEntityExtension::TryGetMinionRank1Status(minion.get(), status)) {
        if (auto* t = cell.TextMeshLv.Get()) t->SetText(engine::format::Format("Lv.{0}", minion->lv));
        if (auto* t = cell.TextMeshBattlePower.Get()) t->SetText(std::to_string(PowerOf(minion)));
    }
    if (CharacterIcon* icon = cell.CharacterIcon.Get()) {
        // Reset before the minion is tested, so a place that has become empty does not keep its
        // former picture.
        icon->HideAll();
        icon->SetFrame(1);
        if (minion) {
            icon->GetObject().SetActive(true);
            icon->Init(minion->id, minion->rank);
        }
    }
}

// The minion must not be null, since its id and rank are read without a test. The level label on
// the icon is hidden because the screen shows the chosen minion's level in a text of its own.
void ShowChoice(UIMinionIconBehaviour* cell, const SaveData::LvEntityPtr& minion, bool shown) {
    if (!cell) return;
    if (CharacterIcon* icon = cell->CharacterIcon.Get()) icon->Init(minion->id, minion->rank);
    if (engine::Text* lv = cell->TextMeshLv.Get()) lv->GetObject().SetActive(false);
    cell->GetObject().SetActive(shown);
}

}  // namespace

// Shows the eight places, gets an index from a tap or from the automatic choice, flies the icon
// there and then writes the save. Each way out by record leads to the minion list, whether or not
// a minion was placed.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::MinionJoinSelectUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                                 CancellationToken cancellationToken) {
    TeamState::LocalCancellation local(cancellationToken);
    const CancellationToken token = local.Token();
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UIMinionSelectJoinPosBehaviour* ui = facade ? facade->MinionSelectJoinPos.Get() : nullptr;
    const SaveData::LvEntityPtr selectedEntity = TeamState::EntityOf(flowInfo.ContextObject());
    const TeamSceneFlowInfo backToList(Op::EditMinionsUI, Op::TopUI);
    // A minion without an own id could never be found again on its place, nor told apart.
    if (!ui || !selectedEntity || selectedEntity->ownId.empty()) {
        engine::log::Warning("TeamSceneBehaviour: no minion with an own id to place.");
        co_return backToList;
    }
    if (engine::Object* root = ui->ChoiceRoot.Get()) root->SetActive(true);
    // The destructor hides the choice on every way out from here, including the early return and a
    // cancellation thrown at an await. It holds a handle and not a pointer, so a root destroyed in
    // the meantime is skipped.
    struct HideChoice {
        engine::Handle<engine::Object> root;
        ~HideChoice() {
            if (engine::Object* r = root.Get()) r->SetActive(false);
        }
    } hideChoice{ui->ChoiceRoot};

    if (auto* t = ui->TextChoiceMinionLv.Get()) t->SetText(engine::format::Format("Lv.{0}", selectedEntity->lv));
    if (auto* t = ui->TextChoiceMinionPower.Get()) t->SetText(std::to_string(PowerOf(selectedEntity)));
    UIMinionIconBehaviour* mover = ui->ChoiceIconForMove.Get();
    ShowChoice(mover, selectedEntity, false);
    // An earlier flight left this icon over the place it flew to, so it is brought back to its
    // start on each visit. The anchored position is relative to the parent and is therefore set
    // after the reparenting.
    if (mover && ui->ChoiceRoot) {
        mover->GetObject().SetParent(ui->ChoiceRoot.Get(), true);
        if (auto* rt = mover->GetObject().GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {0, ui->MoveStartPosOffsetY};
    }
    ShowChoice(ui->ChoiceIcon.Get(), selectedEntity, true);
    if (engine::Button* cancel = ui->CancelButton.Get()) cancel->GetObject().SetActive(true);

    for (size_t i = 0; i < ui->MinionsOfUnion.size(); ++i)
        if (UIMinionIconBehaviour* cell = ui->MinionsOfUnion[i]) SetupMinionSlot(*cell, static_cast<int32_t>(i));
    for (auto& shake : ui->ShakeAppeal)
        if (UIShakeAppealBehaviour* s = shake.Get()) s->StartShakeAsync(token).Forget();
    // Must follow the loop that sets up the places, because that is where each cell receives its
    // EntityData. Empty places add nothing.
    uint64_t total = 0;
    for (UIMinionIconBehaviour* cell : ui->MinionsOfUnion)
        if (cell && cell->EntityData) total += PowerOf(cell->EntityData);
    if (auto* t = ui->TextMeshTotalPower.Get()) t->SetText(std::to_string(total));
    auto stopShakes = [ui] {
        for (auto& shake : ui->ShakeAppeal)
            if (UIShakeAppealBehaviour* s = shake.Get()) s->StopShake();
    };

    // An unplaced minion needs no choice: it takes the first empty place there is.
    engine::rx::Observable<TeamSceneFlowInfo> autoChoice = engine::rx::Observable<TeamSceneFlowInfo>::Never();
    bool automatic = false;
    // Return gives its record as soon as it is subscribed to, so the wait below ends without a
    // tap. With places 0 and 1 taken, the minion goes to place 2. When all places are taken the
    // choice stays with the user, as it does for a minion that is already placed.
    if (!SaveData::Team::IsPlacedMinion(selectedEntity)) {
        for (UIMinionIconBehaviour* cell : ui->MinionsOfUnion) {
            if (!cell || SaveData::Team::IsPlacedIndex(cell->Index)) continue;
            autoChoice = engine::rx::Observable<TeamSceneFlowInfo>::Return(
                TeamSceneFlowInfo(Op::EditMinionsUI, Op::TopUI, cell->Index, cell->EntityData));
            automatic = true;
            break;
        }
    }
    std::vector<engine::rx::Observable<TeamSceneFlowInfo>> controls;
    controls.push_back(TeamState::CellRecord(ui->MinionsOfUnion, Op::EditMinionsUI, Op::TopUI));
    controls.push_back(autoChoice);
    controls.push_back(TeamState::ButtonRecord(ui->CancelButton.Get(), Op::EditMinionsUI, Op::TopUI));
    controls.push_back(TeamState::BackButtonRecord(*ui, ui->BackButton.Get(), Op::EditMinionsUI, Op::TopUI));
    auto first = engine::rx::FirstAsync(engine::rx::Merge(std::move(controls)), token);
    TeamSceneFlowInfo chosen;
    try {
        chosen = co_await first;
    } catch (const engine::task::OperationCanceledException&) {
        // Stopped here as well, since the exception passes by the call that follows a normal
        // choice.
        stopShakes();
        throw;
    }
    // The haptic answers a tap, and an automatic choice had none.
    if (!automatic) ButtonHaptic();
    if (engine::Button* cancel = ui->CancelButton.Get()) cancel->GetObject().SetActive(false);
    stopShakes();

    const int32_t index = chosen.ContextInt();
    // Cancel and back carry the same operation as a place, so only the index tells them apart:
    // they have -1 and return here with the save unchanged. The upper bound and the null test
    // protect the access to the cell below.
    if (chosen.NextOperation() != Op::EditMinionsUI || index < 0 ||
        static_cast<size_t>(index) >= ui->MinionsOfUnion.size() || !ui->MinionsOfUnion[static_cast<size_t>(index)])
        co_return chosen;

    UIMinionIconBehaviour* target = ui->MinionsOfUnion[static_cast<size_t>(index)];
    if (UIMinionIconBehaviour* rest = ui->ChoiceIcon.Get()) rest->GetObject().SetActive(false);
    if (mover) {
        mover->GetObject().SetActive(true);
        // The icon's parent marks the spot inside the cell. A cell without a character icon uses
        // its own position instead.
        engine::Object* spot = target->CharacterIcon ? target->CharacterIcon->GetObject().Parent() : &target->GetObject();
        auto fly = engine::tween::Move(mover->GetTransform(), spot->GetTransform().Position(), 0.3f)
                       .SetLink(GetObject())
                       .ToTask(token);
        co_await fly;
        mover->GetObject().SetActive(false);
    }
    // The save is written only after the flight, and the old place is emptied before the new one
    // is filled. A move from 2 to 5 clears 2 and then sets 5. Tapping the minion's own place 5
    // clears it and sets it again, whereas the reverse order would leave it empty. An unplaced
    // minion has a negative old place and skips the first step.
    const int32_t oldPlace = SaveData::Team::GetPlaceIndex(selectedEntity);
    if (oldPlace >= 0) SaveData::Team::SetEmptyPlaceMinion(oldPlace);
    SaveData::Team::SetPlaceMinion(index, selectedEntity);
    // Reads the place back from the save, so it has to come after SetPlaceMinion. It also renews
    // EntityData, which the returned record carries in place of the unit that the chosen record
    // held.
    SetupMinionSlot(*target, index);
    target->ChangeIconFromEntity(selectedEntity);
    co_return TeamSceneFlowInfo(chosen.NextOperation(), chosen.LastOperation(), index, target->EntityData);
}

}  // namespace Pellmora::Team

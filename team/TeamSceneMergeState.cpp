// The two merge screens: a base and two materials of the same id and rank are picked from
// every owned unit, and Merge makes one unit of the next rank of them.
#include "data/SaveDataTeam.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "team/CharacterIconFactory.h"
#include "team/EquipCommonIconFactory.h"
#include "team/TeamMergeUtility.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

namespace {

// Runs the equipment and the minion merge screens through one coroutine template, with a traits
// struct supplying the view, list, factory, save list and merge call of each kind. The template
// fills a list from the owned units, then loops: it waits for one tap, lets the view accept or
// refuse a selection, and waits again. Back ends the loop with its own record, while Merge sends
// copies of the three units on to the result screen. The view holds the current selection, so it
// is emptied on entry and again by a scope object on every way out.
struct EquipMergeKind {
    using View = UIMergeEquipBehaviour;
    using Cell = UIEquipIconBehaviour;
    using List = UIEquipItemListBehaviour;
    using Factory = EquipCommonIconFactory;
    // This one operation both marks a press of the merge button and, after a successful merge,
    // labels the record that carries the units on.
    static constexpr Op Merge = Op::DoMergeEquip;
    static constexpr Op Back = Op::HeroEnhanceUI;
    static View* ViewOf(UIFacadeTeamBehaviour* f) { return f ? f->EquipMerge.Get() : nullptr; }
    static List* ListOf(View& v) { return v.EquipItemList.Get(); }
    static const std::vector<SaveData::LvEntityPtr>& Owned() { return SaveData::Team::PossessionEquipList(); }
    static void Fill(std::vector<Cell*>& cells) { UITeamUtility::UpdateEquipIcon(nullptr, &cells); }
    static SaveData::LvEntityPtr DoMerge(const SaveData::LvEntityPtr& b, const SaveData::LvEntityPtr& m1,
                                         const SaveData::LvEntityPtr& m2) {
        return TeamMergeUtility::MergeEquip(b, m1, m2);
    }
};

// Must offer the same member names as the equipment struct, since the template uses them for both
// kinds.
struct MinionMergeKind {
    using View = UIMergeMinionBehaviour;
    using Cell = UIMinionIconBehaviour;
    using List = UIMinionItemListBehaviour;
    using Factory = CharacterIconFactory;
    static constexpr Op Merge = Op::DoMergeMinion;
    static constexpr Op Back = Op::EditMinionsUI;
    static View* ViewOf(UIFacadeTeamBehaviour* f) { return f ? f->MinionMerge.Get() : nullptr; }
    static List* ListOf(View& v) { return v.MinionItemList.Get(); }
    static const std::vector<SaveData::LvEntityPtr>& Owned() { return SaveData::Team::PossessionMinionList(); }
    static void Fill(std::vector<Cell*>& cells) { UITeamUtility::UpdateMinionIcon(nullptr, &cells); }
    static SaveData::LvEntityPtr DoMerge(const SaveData::LvEntityPtr& b, const SaveData::LvEntityPtr& m1,
                                         const SaveData::LvEntityPtr& m2) {
        return TeamMergeUtility::MergeMinion(b, m1, m2);
    }
};

template <class Kind>
Task<TeamSceneFlowInfo> MergeScreen(TeamSceneBehaviour& scene, TeamSceneFlowInfo flowInfo, CancellationToken parent) {
    using Cell = typename Kind::Cell;
    TeamState::LocalCancellation local(parent);
    const CancellationToken token = local.Token();
    typename Kind::View* ui = Kind::ViewOf(scene.uiFacade.Get());
    if (!ui) {
        // Without a view there is nothing to choose from, so the task waits here until its token
        // is cancelled instead of returning a record.
        engine::log::Error("TeamSceneBehaviour: the team screen has no merge view.");
        auto never = engine::task::WaitUntilCanceled(token);
        co_await never;
    }
    auto* factory = Kind::Factory::Instance();
    typename Kind::List* list = Kind::ListOf(*ui);
    // However the screen is left: nothing chosen, the cells back in their factory.
    struct EndOfScreen {
        typename Kind::View* ui;
        typename Kind::List* list;
        typename Kind::Factory* factory;
        // Runs on a normal return and when a cancelled wait throws, so the exits below need no
        // cleanup of their own. The cells must go back to the same factory that supplied them.
        ~EndOfScreen() {
            ui->ForgetSelection();
            if (list) list->Clear(factory);
        }
    } endOfScreen{ui, list, factory};

    ui->HideSelectionCells();
    std::vector<Cell*> cells;
    if (list) {
        list->Clear(factory);
        list->ResetCountDic();
        for (const auto& unit : Kind::Owned()) list->CreateWithAddToList(factory, unit);
        list->Sort(true, TeamMergeUtility::MaxRank);
        // Taken after the sort, and valid only until the list is cleared again; the loop below
        // never rebuilds the list, so it can keep using them.
        cells = list->CellPointers();
        Kind::Fill(cells);
    }
    // The old selection goes first, so that the marks and the merge button are then worked out
    // from an empty one.
    ui->DetachMergeBase();
    ui->DetachAllMergeMaterial();
    ui->SetDescriptionTo(0);
    if (list) ui->UpdateListMarks(*list);
    ui->UpdateMergeButtonActive();
    // Set by an accepted selection and spent at the top of the next pass, so a tap that changes
    // nothing gives no haptic.
    bool isNeedHaptic = false;

    const Op self = flowInfo.NextOperation();
    while (true) {
        if (isNeedHaptic) {
            isNeedHaptic = false;
            scene.ButtonHaptic();
        }
        std::vector<Cell*> chosenCells;
        for (int i = 0; i < 2 && static_cast<size_t>(i) < ui->SacrificedIcons.size(); ++i)
            chosenCells.push_back(ui->SacrificedIcons[static_cast<size_t>(i)]);
        std::vector<engine::rx::Observable<TeamSceneFlowInfo>> controls;
        controls.push_back(TeamState::ButtonRecord(ui->ButtonMerge.Get(), Kind::Merge, self));
        controls.push_back(TeamState::BackButtonRecord(*ui, ui->ButtonBack.Get(), Kind::Back, self));
        if (Cell* base = ui->BaseIcon.Get())
            controls.push_back(base->OnClickAsObservable().Select([self, base](const engine::rx::Unit&) {
                return TeamSceneFlowInfo(Op::SelectMergeItem, self, -1, base->EntityData);
            }));
        controls.push_back(TeamState::CellRecord(chosenCells, Op::SelectMergeItem, self));
        controls.push_back(TeamState::CellRecord(cells, Op::SelectMergeItem, self));
        // One event completes this wait, which is why the controls are gathered and subscribed
        // anew on each pass.
        auto first = engine::rx::FirstAsync(engine::rx::Merge(std::move(controls)), token);
        const TeamSceneFlowInfo chosen = co_await first;

        if (chosen.NextOperation() == Op::SelectMergeItem) {
            // Taps on the base, on a chosen material and on a list cell all arrive here as the
            // same operation; the view decides what each means, and false leaves the marks as they
            // are.
            if (ui->SelectMergeItem(TeamState::EntityOf(chosen.ContextObject()))) {
                if (list) ui->UpdateListMarks(*list);
                isNeedHaptic = true;
            }
            continue;
        }
        scene.EndTutorial();
        if (chosen.NextOperation() != Kind::Merge) {
            scene.ButtonHaptic();
            co_return chosen;
        }
        // The units as they were: the result screen shows the base before and after.
        const auto base = ui->GetSelectedBaseEntity();
        const auto m1 = ui->GetSelectedMaterialEntity(0);
        const auto m2 = ui->GetSelectedMaterialEntity(1);
        std::vector<SaveData::LvEntityPtr> units;
        // Deep copies, taken before DoMerge. The result screen adds one to the base's rank itself,
        // so a base that went in at rank 2 has to reach it as 2 to be shown becoming 3.
        for (const auto& u : {base, m1, m2}) units.push_back(u ? std::make_shared<SaveData::LvEntity>(*u) : nullptr);
        if (!Kind::DoMerge(base, m1, m2)) {
            // Refused (logged): the screen stays, rebuilt from the save.
            TeamState::ShowFailure();
            // Naming this screen as the next operation opens it again, and that new visit refills
            // the list from Owned().
            co_return TeamSceneFlowInfo(self, self);
        }
        scene.ButtonHaptic();
        // The order base, m1, m2 is a contract with the result screen, which reads entry 0 as the
        // base and wants at least three entries.
        co_return TeamSceneFlowInfo(Kind::Merge, Kind::Merge, -1, units);
    }
}

}  // namespace

Task<TeamSceneFlowInfo> TeamSceneBehaviour::MergeEquipUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                           CancellationToken cancellationToken) {
    return MergeScreen<EquipMergeKind>(*this, std::move(flowInfo), cancellationToken);
}

Task<TeamSceneFlowInfo> TeamSceneBehaviour::MergeMinionUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                            CancellationToken cancellationToken) {
    return MergeScreen<MinionMergeKind>(*this, std::move(flowInfo), cancellationToken);
}

}  // namespace Pellmora::Team

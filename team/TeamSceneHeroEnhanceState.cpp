// The hero enhance screen: the hero as a 3D model among its six slots, its status and the
// level-up control (tap or hold), the team power, and the owned equipment not equipped.
#include <fmt/format.h>

#include "data/HeroMaster.h"
#include "data/LvEntityExtension.h"
#include "data/MasterManager.h"
#include "data/SaveData.h"
#include "data/SaveDataTeam.h"
#include "data/UserResourceType.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/render/Layers.h"
#include "engine/rx/RxTask.h"
#include "progression/AchievementUtility.h"
#include "shell/KPIEventSender.h"
#include "shell/ModelAnimator.h"
#include "shell/ModelLoader.h"
#include "shell/SceneObjectExtensions.h"
#include "shell/TransformExtensions.h"
#include "team/EquipCommonIconFactory.h"
#include "team/TeamSaveCheck.h"
#include "team/TeamSceneBehaviour.h"
#include "team/TeamStateSupport.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::Task;
using Op = TeamUIOperationType;

namespace {

// Runs the hero screen as a coroutine: it fills the slots, the owned list and the texts, places
// the model, starts the level-up control, then waits for a tap and returns it as a record. The
// update methods take no hero or level as argument; each creates a fresh HeroStatus, so a new
// level has to be saved before they are called. The level-up subscriber keeps to that order. The
// model is held in a member of the scene, not in the coroutine, so it can outlive one run while an
// equipment dialog is open.
UIHeroDetailBehaviour* HeroDetailOf(UIFacadeTeamBehaviour* facade) {
    return facade ? facade->HeroDetail.Get() : nullptr;
}

}  // namespace

// Clearing the handle makes a second call do nothing, so this can run before each load and on
// several ways out of the screen.
void TeamSceneBehaviour::DestroyHeroModel() {
    if (engine::Object* hero = _heroObjectOnHeroEnhance.Get()) engine::Destroy(hero);
    _heroObjectOnHeroEnhance = nullptr;
}

void TeamSceneBehaviour::LoadHeroModel() {
    // A return from an equipment dialog finds the earlier model still standing. Dropping it first
    // keeps two heroes from overlapping, and leaves the handle null if the load fails.
    DestroyHeroModel();
    UIHeroDetailBehaviour* ui = HeroDetailOf(uiFacade.Get());
    engine::Object* hero = ModelLoader::LoadHero(true, nullptr);
    if (!hero) {
        engine::log::Warning("TeamSceneBehaviour: no hero model to show.");
        return;
    }
    _heroObjectOnHeroEnhance = hero;
    // Only the team screen's own camera draws the UI layer.
    SceneObjectExtensions::SetLayer(hero, engine::Layers::UI);
    // The model gets a copy of the view's controller, not the view's own object. Without a
    // controller or an animator it keeps the animation it was loaded with.
    if (ui && ui->HeroEquipAnimationController)
        if (auto* animator = hero->GetComponent<ModelAnimator>())
            animator->SetAnimatorController(std::make_shared<engine::AnimatorController>(*ui->HeroEquipAnimationController));
    // Only the height comes from the anchor in the view; x and z are fixed at 0. If the view, its
    // model part or the anchor is missing, the height stays 0 and the hero is still shown.
    float y = 0;
    if (ui)
        if (UITeamHeroModelBehaviour* model = ui->HeroModel.Get())
            if (engine::Object* anchor = model->Anchor3d.Get()) y = anchor->GetTransform().Position().y;
    engine::Transform& t = hero->GetTransform();
    t.SetLocalPosition({0, y, 0});
    TransformExtensions::SetLocalScale(t, 1.25f);
    TransformExtensions::SetRotationY(t, -195.f);
}

// Each label is filled on its own, so a missing one does not stop the rest. With no hero status
// nothing is written and the earlier texts stay.
void TeamSceneBehaviour::UpdateHeroStatusOnHeroDetail() {
    UIHeroDetailBehaviour* ui = HeroDetailOf(uiFacade.Get());
    if (!ui) return;
    std::shared_ptr<HeroStatus> hero = HeroStatus::Create();
    if (!hero) return;
    if (UIStatusGroupBehaviour* status = ui->StatusGroup.Get()) {
        if (auto* t = status->TextMeshLv.Get()) t->SetText(std::to_string(hero->Lv()));
        if (auto* t = status->TextMeshLvMax.Get()) t->SetText(fmt::format("/{}", hero->MaxLv()));
        if (auto* t = status->TextMeshAttack.Get()) t->SetText(std::to_string(hero->MaxAtk()));
        if (auto* t = status->TextMeshDefense.Get()) t->SetText(std::to_string(hero->MaxDef()));
        if (auto* t = status->TextMeshHp.Get()) t->SetText(std::to_string(hero->MaxHp()));
    }
    // The power is worked out from the same status object as the rows above, so the two cannot
    // show different levels.
    if (auto* t = ui->TextMeshTeamPower.Get()) t->SetText(std::to_string(UITeamUtility::GetTotalUnionPower(hero.get())));
}

// Picks the cost row by the hero's current level, so a hero at level 12 shows the price in row 12.
// Entry 0 is compared with the coins held and entry 1 with the held CharacterExp.
void TeamSceneBehaviour::UpdateHeroLvUpCost() {
    UIHeroDetailBehaviour* ui = HeroDetailOf(uiFacade.Get());
    UIStatusGroupBehaviour* status = ui ? ui->StatusGroup.Get() : nullptr;
    UIRequireAssetsBehaviour* panel = status ? status->ReqResources.Get() : nullptr;
    if (!panel) return;
    MasterManager& masters = MasterManager::Instance();
    std::shared_ptr<const CostMaster> costs;
    auto heroes = masters.HeroMaster();
    auto record = heroes ? heroes->GetDataById(OffsetID::HeroId) : nullptr;
    // The record is tested first because its costId is needed for the lookup. A failure only
    // warns: with no table the row is null and the panel is still filled.
    if (!record || !masters.TryGetCostMaster(record->costId, costs))
        engine::log::Warning("TeamSceneBehaviour: the hero has no cost table.");
    std::shared_ptr<HeroStatus> hero = HeroStatus::Create();
    const int32_t lv = hero ? hero->Lv() : 1;
    auto row = costs ? costs->GetDataByLv(lv) : nullptr;
    std::shared_ptr<const RankData> rank;
    if (hero) LvEntityExtension::TryGetHeroRankData(&hero->LvEntity, rank);
    // A missing rank row counts as the maximum, so no price is offered without a known limit. With
    // maxLv 20, level 19 gives false and level 20 gives true.
    const bool atMax = !rank || lv >= rank->maxLv;

    const int64_t coin = UITeamUtility::PriceOf(UITeamUtility::GetCostEntry(row.get(), 0, "hero"));
    const int64_t item = UITeamUtility::PriceOf(UITeamUtility::GetCostEntry(row.get(), 1, "hero"));
    if (auto* t = panel->TextMeshRequireCoin.Get())
        t->SetText(UITeamUtility::GetCostString(coin, SaveData::GetUserResource(UserResourceType::Coin), atMax));
    if (auto* t = panel->TextMeshRequireItemA.Get()) {
        t->SetText(UITeamUtility::GetCostString(item, SaveData::GetUserResource(UserResourceType::CharacterExp), atMax));
        // Item A is hidden when the row asks for none of it, even at the maximum level.
        if (engine::Object* entry = panel->RequireItemA.Get()) entry->SetActive(item > 0);
    }
    // Item B repeats what the next level needs of that material, as a plain number.
    if (auto* t = panel->TextMeshRequireItemB.Get()) {
        t->SetText(atMax ? "---" : std::to_string(item));
        // Unlike item A, this entry stays visible at the maximum so that its dashes can be read.
        // Below the maximum, a price of 0 hides both.
        if (engine::Object* entry = panel->RequireItemB.Get()) entry->SetActive(atMax || item > 0);
    }
}

// Without a hero or a rank row it returns early, leaving badge and button as they were. A missing
// cost table does not stop it; the badge is then updated with a null row.
void TeamSceneBehaviour::UpdateHeroLvUpAvailableBadge() {
    UIHeroDetailBehaviour* ui = HeroDetailOf(uiFacade.Get());
    if (!ui) return;
    std::shared_ptr<HeroStatus> hero = HeroStatus::Create();
    std::shared_ptr<const CostMaster> costs;
    MasterManager::Instance().TryGetHeroCostMaster(costs);
    std::shared_ptr<const RankData> rank;
    if (!hero || !LvEntityExtension::TryGetHeroRankData(&hero->LvEntity, rank)) return;
    auto row = costs ? costs->GetDataByLv(hero->Lv()) : nullptr;
    UILevelUpIconBehaviour* badge = ui->HeroLevelUpIcon.Get();
    UITeamUtility::UpdateBadge(badge, row.get(), rank.get(), &hero->LvEntity);
    // The button copies the badge's state, so the badge must be updated first. A view without a
    // badge gets a button that cannot be pressed.
    if (engine::Button* b = ui->ButtonHeroLvUp.Get()) b->SetInteractable(badge && badge->ActiveSelf());
}

// The record and the token are taken by value, so they live in the coroutine's frame and stay
// valid across its waits.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::HeroEnhanceUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                            CancellationToken cancellationToken) {
    TeamState::LocalCancellation local(cancellationToken);
    const CancellationToken token = local.Token();
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UIHeroDetailBehaviour* ui = HeroDetailOf(facade);
    if (!ui) {
        engine::log::Error("TeamSceneBehaviour: the team screen has no hero view.");
        // Without a view there is nothing to tap. The task waits for cancellation here instead of
        // returning a record that the caller would act on.
        auto never = engine::task::WaitUntilCanceled(token);
        co_await never;
    }
    EquipCommonIconFactory* factory = EquipCommonIconFactory::Instance();
    UIEquipItemListBehaviour* list = ui->EquipItemList.Get();

    UpdateHeroStatusOnHeroDetail();
    LoadHeroModel();

    // The position in the vector is the slot number. A null cell is skipped but still counts: if
    // cell 2 is missing, cell 3 still shows slot 3.
    for (size_t i = 0; i < ui->EquipSlotIcons.size(); ++i) {
        UIEquipIconBehaviour* cell = ui->EquipSlotIcons[i];
        if (!cell) continue;
        cell->SetEntity(TeamSaveCheck::OwnedEquipInSlot(static_cast<int32_t>(i)));
        if (engine::UIParticle* effect = cell->Particle.Get()) effect->GetObject().SetActive(false);
    }
    TeamState::HideAll(ui->ParticlesOnLevelUp);
    TeamState::HideAll(ui->ParticlesOnEquip);
    UpdateHeroLvUpCost();

    std::vector<UIEquipIconBehaviour*> listCells;
    if (list) {
        // The list belongs to the view and is filled again on each visit, so its old cells and
        // counts go first.
        list->Clear(factory);
        list->ResetCountDic();
        for (const auto& item : SaveData::Team::PossessionEquipList())
            list->CreateWithAddToList(factory, item, &SaveData::Team::EquipSlot());
        list->Sort(false, 0);
        // Taken after sorting, because the tutorial below uses the front cell. These are plain
        // pointers into the list and must not be used once it is cleared.
        listCells = list->CellPointers();
    }
    if (engine::Object* hint = ui->EmptyListHint.Get()) hint->SetActive(listCells.empty());
    UITeamUtility::UpdateEquipIcon(&ui->EquipSlotIcons, &listCells);
    UITeamUtility::UpdateEquipsLvUpAvailableBadge(&ui->EquipSlotIcons, &listCells);
    UpdateHeroLvUpAvailableBadge();

    if (!listCells.empty()) {
        CommonIcon* first = listCells.front()->Icon.Get();
        engine::Image* frame = first ? first->FrameImage() : nullptr;
        // This step is built without a control of its own, so it needs the frame of a real cell
        // and is skipped when nothing is listed.
        if (frame) BeginTutorial(TutorialId::TeamTapToSelectEquip, 4, frame);
    }
    BeginTutorial(TutorialId::TeamTapToGoToTop2, 4);

    // The level-up control of the hero, and what each level it gains does.
    std::shared_ptr<const CostMaster> costs;
    std::shared_ptr<const RankMaster> ranks;
    MasterManager& masters = MasterManager::Instance();
    if (!masters.TryGetHeroCostMaster(costs)) engine::log::Warning("TeamSceneBehaviour: the hero has no cost table.");
    masters.TryGetHeroRankMaster(ranks);
    std::shared_ptr<HeroStatus> heroStatus = HeroStatus::Create();
    LevelUpButtonBehaviour* levelUp = ui->LevelUpButton.Get();
    if (heroStatus && levelUp) {
        // The control works on a shared copy, which lives on after this status object is gone. The
        // same copy is passed below both as the only candidate and as the unit to level.
        auto heroEntity = std::make_shared<SaveData::LvEntity>(heroStatus->LvEntity);
        auto rankRow = ranks ? ranks->GetDataByRank(heroEntity->rank) : nullptr;
        if (!rankRow) engine::log::Warning("TeamSceneBehaviour: the hero has no rank row; it cannot level up.");
        // Subscribed before the control starts, so no level is paid without being saved.
        levelUp->OnLevelUpAsObservable()
            .Subscribe([this](const LevelUpEvent& e) {
                // The view is looked up again for each level instead of capturing the pointer, so
                // a view that has gone is skipped.
                UIHeroDetailBehaviour* view = HeroDetailOf(uiFacade.Get());
                // Must come before the event and the refreshes below, which read the hero's level
                // back and do not take it from e.
                SaveData::Team::SetHeroLv(e.level);
                AchievementUtility::IncrementCount(AchievementType::HeroUpgrade);
                KPIEventSender::SendHeroLvUpEvent(SaveData::Team::HeroLv(), e.unit ? e.unit->id : OffsetID::HeroId);
                if (view) {
                    std::vector<UIEquipIconBehaviour*> cells;
                    if (UIEquipItemListBehaviour* l = view->EquipItemList.Get()) cells = l->CellPointers();
                    // The equipment badges are refreshed too, since paying for the hero's level
                    // can leave too little for an item.
                    UITeamUtility::UpdateEquipsLvUpAvailableBadge(&view->EquipSlotIcons, &cells);
                }
                UpdateHeroLvUpAvailableBadge();
                UpdateHeroStatusOnHeroDetail();
                UpdateHeroLvUpCost();
                if (view) TeamState::PlayAll(view->ParticlesOnLevelUp);
                ButtonHaptic();
            })
            .AddTo(token);
        // Without a rank row the limit equals the current level: a hero at 7 gets the range 7 to 7
        // and cannot rise. The loop runs beside the wait below and ends through the token.
        levelUp->LongTapLvUpLoopAsync(token, costs, heroEntity->lv, rankRow ? rankRow->maxLv : heroEntity->lv,
                                      std::vector<SaveData::LvEntityPtr>{heroEntity}, heroEntity)
            .Forget();
    }

    // Back from attaching an item: its slot and the hero light up.
    if (const auto* attached = std::any_cast<std::shared_ptr<EquipData>>(&flowInfo.ContextObject()); attached && *attached) {
        // Only the first cell of the item's slot lights up. The hero's effects after the loop play
        // even when no cell matches.
        for (UIEquipIconBehaviour* cell : ui->EquipSlotIcons) {
            if (!cell || cell->SlotType != (*attached)->slot) continue;
            TeamState::Play(cell->Particle.Get());
            break;
        }
        TeamState::PlayAll(ui->ParticlesOnEquip);
    }

    const Op self = flowInfo.NextOperation();
    TeamSceneFlowInfo chosen;
    while (true) {
        // Built anew on each pass, because FirstAsync ends with one tap and an ignored tap needs
        // another wait. Missing buttons and empty cell sets never fire, so they cannot end it.
        std::vector<engine::rx::Observable<TeamSceneFlowInfo>> controls;
        controls.push_back(TeamState::ButtonRecord(ui->ButtonHeroLvUp.Get(), Op::HeroLvUp, self));
        controls.push_back(TeamState::BackButtonRecord(*ui, ui->ButtonBack.Get(), Op::BackTo, self));
        controls.push_back(TeamState::ButtonRecord(ui->ButtonMerge.Get(), Op::MergeEquipUI, self));
        controls.push_back(TeamState::CellRecord(ui->EquipSlotIcons, Op::EquipDetailUIFromDirect, self));
        controls.push_back(TeamState::CellRecord(listCells, Op::EquipDetailUIFromPossessionList, self));
        auto first = engine::rx::FirstAsync(engine::rx::Merge(std::move(controls)), token);
        try {
            chosen = co_await first;
        } catch (const engine::task::OperationCanceledException&) {
            // Cancellation skips the cleanup after the loop, so the cells and the model are given
            // up here. Rethrowing lets the caller see the cancellation.
            if (list) list->Clear(factory);
            DestroyHeroModel();
            throw;
        }
        ButtonHaptic();
        // The level itself is bought by the level-up control; this tap only gives the haptic and
        // waits again.
        if (chosen.NextOperation() == Op::HeroLvUp) continue;
        // A tap on an empty slot carries no unit, so there is no item to open a dialog for.
        if (chosen.NextOperation() == Op::EquipDetailUIFromDirect && !TeamState::CarriesUnit(chosen)) continue;
        break;
    }

    // The hero stays behind an equipment dialog; any other screen gets a new one.
    const Op next = chosen.NextOperation();
    if (next != Op::EquipDetailUIFromDirect && next != Op::EquipDetailUIFromPossessionList) DestroyHeroModel();
    EndTutorial();
    // Stops the level-up loop and its subscriber before the list is cleared, since the subscriber
    // walks the list's cells.
    local.Release();
    if (list) list->Clear(factory);
    if (next == Op::BackTo) LeaveTeamScene();
    co_return chosen;
}

}  // namespace Pellmora::Team

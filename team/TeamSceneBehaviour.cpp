#include "team/TeamSceneBehaviour.h"

#include <exception>

#include "data/LvEntity.h"
#include "data/MasterManager.h"
#include "data/OffsetID.h"
#include "data/SaveDataTeam.h"
#include "data/SaveDataTutorial.h"
#include "data/UnitStatus.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/UiShortcuts.h"
#include "progression/AchievementUtility.h"
#include "shell/IconBase.h"
#include "shell/SceneManager.h"
#include "team/CharacterIconFactory.h"
#include "team/EquipCommonIconFactory.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::CancellationTokenSource;
using engine::task::Task;
using Op = TeamUIOperationType;

const char* ToString(TeamUIOperationType type) {
    switch (type) {
        case Op::None: return "None";
        case Op::BackTo: return "BackTo";
        case Op::TopUI: return "TopUI";
        case Op::HeroEnhanceUI: return "HeroEnhanceUI";
        case Op::EditMinionsUI: return "EditMinionsUI";
        case Op::EquipDetailUIFromDirect: return "EquipDetailUIFromDirect";
        case Op::EquipDetailUIFromPossessionList: return "EquipDetailUIFromPossessionList";
        case Op::MinionDetailFromDirect: return "MinionDetailFromDirect";
        case Op::MinionDetailUIFromPossessionList: return "MinionDetailUIFromPossessionList";
        case Op::HeroLvUp: return "HeroLvUp";
        case Op::EquipItem: return "EquipItem";
        case Op::Disarm: return "Disarm";
        case Op::JoinMinionWithChoiceIndexUI: return "JoinMinionWithChoiceIndexUI";
        case Op::LeaveMinion: return "LeaveMinion";
        case Op::MergeEquipUI: return "MergeEquipUI";
        case Op::SelectMergeItem: return "SelectMergeItem";
        case Op::DoMergeEquip: return "DoMergeEquip";
        case Op::MergeMinionUI: return "MergeMinionUI";
        case Op::DoMergeMinion: return "DoMergeMinion";
    }
    return "";
}

void TeamSceneBehaviour::SetFirstUI(TeamUIFirstMode mode) { TeamSceneLaunchValues::SetFirstMode(mode); }
void TeamSceneBehaviour::SetLoadedByAdditive(bool value) { TeamSceneLaunchValues::SetLoadedByAdditive(value); }

void TeamSceneBehaviour::SetState(TeamUIOperationType operation, StateTask state) {
    _states[operation] = std::move(state);
}

TeamSceneFlowInfo TeamSceneBehaviour::TakeFirstFlowInfo() {
    const AchievementJumpTarget jump = AchievementUtility::JumpTarget();
    if (jump != AchievementJumpTarget::None) {
        AchievementUtility::SetJumpTarget(AchievementJumpTarget::None);
        switch (jump) {
            case AchievementJumpTarget::MinionEdit: return {Op::EditMinionsUI, Op::TopUI};
            case AchievementJumpTarget::MinionMerge: return {Op::MergeMinionUI, Op::EditMinionsUI};
            case AchievementJumpTarget::EquipMerge: return {Op::MergeEquipUI, Op::HeroEnhanceUI};
            default: return {Op::HeroEnhanceUI, Op::TopUI};
        }
    }
    const TeamUIFirstMode mode = TeamSceneLaunchValues::FirstMode();
    TeamSceneLaunchValues::SetFirstMode(TeamUIFirstMode::Default);
    if (mode == TeamUIFirstMode::MinionList) return {Op::EditMinionsUI, Op::None};
    return {Op::HeroEnhanceUI, Op::None};
}

TutorialId TeamSceneBehaviour::NextTeamTutorialId(TutorialId current) {
    switch (current) {
        case TutorialId::TeamTapToMinionEdit: return TutorialId::TeamTapToSelectMinion;
        case TutorialId::TeamTapToSelectMinion: return TutorialId::TeamTapToLevelUpMinion;
        case TutorialId::TeamTapToLevelUpMinion: return TutorialId::TeamTapToJoinMinion;
        case TutorialId::TeamTapToJoinMinion: return TutorialId::TeamTapToGoToTop1;
        case TutorialId::TeamTapToGoToTop1: return TutorialId::TeamTapToGoToWorld1;
        case TutorialId::TeamTapToGoToWorld1: return TutorialId::WorldTapToBoss2;
        case TutorialId::TeamTapToHeroEnhance: return TutorialId::TeamTapToSelectEquip;
        case TutorialId::TeamTapToSelectEquip: return TutorialId::TeamTapToEquip;
        case TutorialId::TeamTapToEquip: return TutorialId::TeamTapToGoToTop2;
        case TutorialId::TeamTapToGoToTop2: return TutorialId::TeamTapToGoToWorld2;
        case TutorialId::TeamTapToGoToWorld2: return TutorialId::WorldTapToBoss3;
        default: return TutorialId::None;
    }
}

void TeamSceneBehaviour::Start() {
    if (auto* f = EquipCommonIconFactory::Instance()) f->PreloadAsync(256).Forget();
    if (auto* f = CharacterIconFactory::Instance()) f->PreloadAsync(256).Forget();
    MainLoopAsync(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void TeamSceneBehaviour::OnDestroy() {
    if (engine::Object* hero = _heroObjectOnHeroEnhance.Get()) engine::Destroy(hero);
    if (_hasOverlayTween) _overlayTween.Kill();
}

void TeamSceneBehaviour::ShowHeroPanel(bool show) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    if (!facade) return;
    if (engine::Object* panel = facade->HeroWithEquipSlot.Get()) panel->SetActive(show);
}

Task<void> TeamSceneBehaviour::MainLoopAsync(CancellationToken token) {
    _loopRunning = true;
    struct Running {
        TeamSceneBehaviour* self;
        std::weak_ptr<bool> alive;
        ~Running() {
            if (auto a = alive.lock(); a && *a) self->_loopRunning = false;
        }
    } running{this, AliveToken()};

    engine::rx::Disposable overlayWatch = engine::rx::MessageBroker::Default().Receive<OverlayTextSignal>().Subscribe(
        [this, alive = AliveToken()](const OverlayTextSignal& s) {
            if (auto a = alive.lock(); a && *a) ShowOverlayText(s);
        });
    struct DisposeOnExit {
        engine::rx::Disposable& d;
        ~DisposeOnExit() { d.Dispose(); }
    } disposeOverlayWatch{overlayWatch};

    _current = TakeFirstFlowInfo();
    try {
        while (!token.IsCancellationRequested()) {
            if (_current.NextOperation() == Op::BackTo) {
                // The state has left the screen; the scene goes soon and cancels the loop.
                co_await engine::task::NextFrame(token);
                continue;
            }
            TeamSceneFlowInfo next = co_await RunState(_current, token);
            _current = std::move(next);
        }
    } catch (const engine::task::OperationCanceledException&) {
        // the team scene went
    }
}

Task<TeamSceneFlowInfo> TeamSceneBehaviour::RunState(const TeamSceneFlowInfo& info, CancellationToken token) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    const Op op = info.NextOperation();
    auto state = _states.find(op);
    const bool hasState = state != _states.end() && state->second;

    auto showView = [&](engine::Component* view, bool heroPanel) {
        SwitchActiveUI(view);
        ShowHeroPanel(heroPanel);
    };

    switch (op) {
        case Op::EquipDetailUIFromDirect:
        case Op::EquipDetailUIFromPossessionList:
            if (hasState && facade && facade->DialogGroup) {
                UITeamDialogBehaviour* group = facade->DialogGroup.Get();
                group->GetObject().SetActive(true);
                const SaveData::LvEntityPtr* unit = std::any_cast<SaveData::LvEntityPtr>(&info.ContextObject());
                const bool isWeapon = unit && *unit && OffsetID::GetEquipSlotType((*unit)->id) == EquipSlot::Sword;
                if (auto* o = group->EquipWeaponDialogRoot.Get()) o->SetActive(isWeapon);
                if (auto* o = group->EquipDialogRoot.Get()) o->SetActive(!isWeapon);
            }
            break;
        case Op::MinionDetailFromDirect:
        case Op::MinionDetailUIFromPossessionList:
            if (hasState && facade && facade->DialogGroup) {
                UITeamDialogBehaviour* group = facade->DialogGroup.Get();
                group->GetObject().SetActive(true);
                if (auto* c = group->MinionDialog.Get()) c->GetObject().SetActive(true);
            }
            break;
        case Op::HeroEnhanceUI:
            if (hasState && facade) showView(facade->HeroDetail.Get(), true);
            break;
        case Op::EditMinionsUI:
            if (hasState && facade) showView(facade->MinionEdit.Get(), false);
            break;
        case Op::JoinMinionWithChoiceIndexUI:
            if (hasState && facade) showView(facade->MinionSelectJoinPos.Get(), false);
            break;
        case Op::MergeEquipUI:
            if (hasState && facade) showView(facade->EquipMerge.Get(), false);
            break;
        case Op::DoMergeEquip:
            if (hasState && facade) showView(facade->EquipMergeResult.Get(), false);
            break;
        case Op::MergeMinionUI:
            if (hasState && facade) showView(facade->MinionMerge.Get(), false);
            break;
        case Op::DoMergeMinion:
            if (hasState && facade) showView(facade->MinionMergeResult.Get(), false);
            break;
        default: break;
    }
    if (hasState && op != Op::TopUI) co_return co_await state->second(info, token);

    // The top screen, and the one every screen without a state of its own falls back to.
    if (op != Op::TopUI)
        engine::log::Warningf("TeamSceneBehaviour: no state for {}; showing the top screen.", ToString(op));
    if (facade) showView(facade->Top.Get(), true);
    if (hasState) co_return co_await state->second(info, token);
    co_return co_await TopUIMainLoopAsyncTask(info, token);
}

void TeamSceneBehaviour::SwitchActiveUI(engine::Component* view) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    if (!facade) return;
    if (!_uiSwitchTargetsFilled) {
        _uiSwitchTargetsFilled = true;
        _uiSwitchTargetList.reserve(16);
        _uiSwitchTargetList = {facade->Top.Get(),        facade->HeroDetail.Get(),       facade->MinionEdit.Get(),
                               facade->MinionDialog.Get(), facade->MinionSelectJoinPos.Get(), facade->EquipMerge.Get(),
                               facade->EquipMergeResult.Get(), facade->MinionMerge.Get(), facade->MinionMergeResult.Get()};
    }
    if (UITeamDialogBehaviour* group = facade->DialogGroup.Get()) {
        group->SetActiveAll(false);
        group->GetObject().SetActive(false);
    }
    // A view destroyed since the list was filled is skipped by the alive check below.
    const engine::Object* target = view ? &view->GetObject() : nullptr;
    for (engine::Component* c : _uiSwitchTargetList) {
        if (!c || !c->IsAlive() || c->IsDestroyRequested()) continue;
        c->GetObject().SetActive(&c->GetObject() == target);
    }
    if (UITeam3dObjectsBehaviour* roots = facade->Root3d.Get()) {
        roots->SetActiveAll(false);
        auto* binder = dynamic_cast<IModel3dBinder*>(view);
        roots->SetActiveByBinder(binder ? binder->Bind3d() : TeamUI3dType::Default);
    }
}

void TeamSceneBehaviour::ButtonHaptic() {
    if (auto* haptic = commonHapticButton.Get()) haptic->OnClick();
}

void TeamSceneBehaviour::EndTutorial() { EndTutorial(SaveData::Tutorial::NextTutorialId()); }

void TeamSceneBehaviour::EndTutorial(TutorialId tutorialId) {
    if (tutorialId == TutorialId::None) return;
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UITutorialBehaviour* tutorial = facade ? facade->Tutorial.Get() : nullptr;
    if (!tutorial) return;
    tutorial->EndCurrentAndSetNext(NextTeamTutorialId(tutorialId));
}

void TeamSceneBehaviour::BeginTutorials(std::initializer_list<TutorialId> ids) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UITutorialBehaviour* tutorial = facade ? facade->Tutorial.Get() : nullptr;
    if (!tutorial) return;
    engine::Canvas* canvas = facade->Canvas.Get();
    for (TutorialId id : ids) {
        TutorialBinderPtr binder;
        if (TutorialBinderExtension::TryGet(&tutorials, id, binder))
            tutorial->Begin(binder, canvas, canvas ? canvas->WorldCamera() : nullptr, 4);
    }
}

void TeamSceneBehaviour::ShowOverlayText(const OverlayTextSignal& signal) {
    try {
        UIFacadeTeamBehaviour* facade = uiFacade.Get();
        UITeamOverlay* overlay = facade ? facade->Overlay.Get() : nullptr;
        if (!overlay) return;
        overlay->GetObject().SetActive(true);
        engine::CanvasGroup* group = overlay->Group.Get();
        if (group) group->alpha = 1;
        if (auto* text = overlay->TextMesh.Get()) text->SetText(signal.Text);
        if (_hasOverlayTween) _overlayTween.Kill(false);
        engine::tween::Sequence sequence = engine::tween::Sequence::Create();
        sequence.AppendInterval(overlay->DisplayTimeForSecond);
        if (group) sequence.Append(engine::tween::Fade(*group, 0, overlay->FadeTimeForSecond));
        else sequence.AppendInterval(overlay->FadeTimeForSecond);
        sequence.AppendCallback([o = engine::Handle<engine::Object>(&overlay->GetObject())] {
            if (auto* obj = o.Get()) obj->SetActive(false);
        });
        sequence.SetLink(GetObject());
        _overlayTween = sequence;
        _hasOverlayTween = true;
    } catch (const std::exception& e) {
        engine::log::Warningf("TeamSceneBehaviour: overlay text failed: {}", e.what());
    }
}

void TeamSceneBehaviour::LeaveTeamScene() {
    if (TeamSceneLaunchValues::LoadedByAdditive()) SceneManager::UnloadAdditiveScene(SceneID::TeamUI);
    else SceneManager::LoadScene(SceneID::World, false, TeamUIFirstMode::Default, true);
}

Task<TeamSceneFlowInfo> TeamSceneBehaviour::TopUIMainLoopAsyncTask(TeamSceneFlowInfo flowInfo,
                                                                    CancellationToken cancellationToken) {
    CancellationTokenSource source = CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    struct Release {
        CancellationTokenSource s;
        ~Release() {
            s.Cancel();
            s.Dispose();
        }
    } release{source};
    const CancellationToken token = source.Token();

    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UITeamTopBehaviour* top = facade ? facade->Top.Get() : nullptr;
    if (!top) {
        engine::log::Error("TeamSceneBehaviour: the team screen has no top view.");
        co_await engine::task::WaitUntilCanceled(token);
        throw engine::task::OperationCanceledException();
    }

    // 1. Equipped items into the hero panel's cells.
    const auto& slots = SaveData::Team::EquipSlot();
    for (size_t i = 0; i < top->CurrentEquipIcons.size(); ++i) {
        if (i >= slots.size()) {
            engine::log::Warning(engine::format::Format("Invalid SaveData EquipSlot length[{0}/{1}].",
                                                        static_cast<int32_t>(i), static_cast<int32_t>(slots.size())));
            break;
        }
        if (UIEquipIconBehaviour* cell = top->CurrentEquipIcons[i]) cell->SetEntity(slots[i]);
    }
    const auto& places = SaveData::Team::PlaceMinionList();
    for (size_t i = 0; i < top->MinionsOfUnion.size(); ++i)
        if (UIMinionIconBehaviour* cell = top->MinionsOfUnion[i]) cell->SetEntity(i < places.size() ? places[i] : nullptr);

    // 2. Hero, cells, power.
    std::shared_ptr<HeroStatus> hero = HeroStatus::Create();
    if (auto* lv = top->TextMeshHeroLv.Get()) lv->SetText(engine::format::Format("Lv.{0}", hero ? hero->Lv() : 0));
    UITeamUtility::UpdateEquipIcon(&top->CurrentEquipIcons, nullptr);
    UITeamUtility::UpdateMinionIcon(&top->MinionsOfUnion, nullptr);
    if (auto* power = top->TextMeshHeroTotalPower.Get())
        power->SetText(std::to_string(UITeamUtility::GetTotalTeamPower(hero.get())));
    if (auto* icon = top->HeroIcon.Get())
        icon->Init(OffsetID::HeroId, hero ? hero->LvEntity.rank : 1);

    // 3. Badges.
    bool heroCanLevel = false;
    if (hero) {
        std::shared_ptr<const CostMaster> costs;
        auto rank = hero->GetRankData();
        if (rank && hero->Lv() < rank->maxLv && MasterManager::Instance().TryGetHeroCostMaster(costs)) {
            auto row = costs->GetDataByLv(hero->Lv());
            heroCanLevel = row && row->CanBuy();
        }
    }
    if (auto* badge = top->HeroLvUpIcon.Get())
        badge->SetActive(UITeamUtility::HaveAtLeastOneLvUpAvailableEquips(true) || heroCanLevel ||
                         UITeamUtility::HaveAtLeastOneEquipAbleItemOwn());
    if (auto* badge = top->MinionLvUpIcon.Get()) badge->SetActive(UITeamUtility::HaveAtLeastOneLvUpAvailableMinions(true));

    // 4. Tutorial steps of this screen.
    BeginTutorials({TutorialId::TeamTapToMinionEdit, TutorialId::TeamTapToGoToWorld1, TutorialId::TeamTapToGoToWorld2,
                    TutorialId::TeamTapToHeroEnhance});

    // 5. Controls.
    const Op self = flowInfo.NextOperation();
    auto button = [&](engine::Button* b, Op op) -> engine::rx::Observable<TeamSceneFlowInfo> {
        if (!b) return engine::rx::Observable<TeamSceneFlowInfo>::Never();
        return SignalAsObservable(b->onClick, *b).Select([op, self](const engine::rx::Unit&) {
            return TeamSceneFlowInfo(op, self);
        });
    };
    TeamSceneFlowInfo chosen;
    while (true) {
        auto minionCells = UITeamUtility::OnClickMinionIconAsObservable(top->MinionsOfUnion)
                               .Select([self](UIMinionIconBehaviour* const& c) {
                                   return TeamSceneFlowInfo(Op::MinionDetailFromDirect, self, c->Index, c->EntityData);
                               });
        auto equipCells = UITeamUtility::OnClickEquipIconAsObservable(top->CurrentEquipIcons)
                              .Select([self](UIEquipIconBehaviour* const& c) {
                                  return TeamSceneFlowInfo(Op::EquipDetailUIFromDirect, self, c->Index, c->EntityData);
                              });
        std::vector<engine::rx::Observable<TeamSceneFlowInfo>> controls;
        controls.push_back(button(top->ButtonHeroUpgrade.Get(), Op::HeroEnhanceUI));
        controls.push_back(button(top->ButtonBack.Get(), Op::BackTo));
        controls.push_back(minionCells);
        controls.push_back(button(top->ButtonMinionEdit.Get(), Op::EditMinionsUI));
        controls.push_back(equipCells);
        auto anyControl = engine::rx::Merge(std::move(controls));
        chosen = co_await engine::rx::FirstAsync(anyControl, token);
        ButtonHaptic();
        const bool isCell =
            chosen.NextOperation() == Op::MinionDetailFromDirect || chosen.NextOperation() == Op::EquipDetailUIFromDirect;
        if (isCell) {
            const SaveData::LvEntityPtr* unit = std::any_cast<SaveData::LvEntityPtr>(&chosen.ContextObject());
            if (!unit || !*unit || (*unit)->IsEmpty()) continue;  // an empty place or slot
        }
        break;
    }

    EndTutorial();
    if (chosen.NextOperation() == Op::BackTo) LeaveTeamScene();
    co_return chosen;
}

}  // namespace Pellmora::Team

/*
 * Drives the team scene as a chain of flow records. TakeFirstFlowInfo gives the opening record,
 * RunState shows the view that belongs to it and awaits the screen's state, and the record which
 * comes back is stored in _current for the next round. Full screens go through SwitchActiveUI,
 * which turns off the other views and the dialogs, while dialogs open over the view already there.
 * Cancelling the token on destroy is what ends the loop. Tutorial steps, overlay text and leaving
 * are helpers beside that loop.
 */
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
#include "team/TeamStateSupport.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team {

using engine::task::CancellationToken;
using engine::task::CancellationTokenSource;
using engine::task::Task;
using Op = TeamUIOperationType;

// The switch has no default, so a compiler can warn when a new operation lacks a name. A value
// outside the enum gives an empty string.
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

// Replaces any state set earlier for the operation. An empty function brings the screen's own
// state back, since RunState tests for it.
void TeamSceneBehaviour::SetState(TeamUIOperationType operation, StateTask state) {
    _states[operation] = std::move(state);
}

// A jump target wins over the first mode. With EquipMerge set, the result is {MergeEquipUI,
// HeroEnhanceUI} and the first mode is not touched, so it still applies to the next opening
// without a jump.
TeamSceneFlowInfo TeamSceneBehaviour::TakeFirstFlowInfo() {
    const AchievementJumpTarget jump = AchievementUtility::JumpTarget();
    if (jump != AchievementJumpTarget::None) {
        // Cleared before the record is returned, or each later opening would jump to the same
        // place again.
        AchievementUtility::SetJumpTarget(AchievementJumpTarget::None);
        switch (jump) {
            case AchievementJumpTarget::MinionEdit: return {Op::EditMinionsUI, Op::TopUI};
            case AchievementJumpTarget::MinionMerge: return {Op::MergeMinionUI, Op::EditMinionsUI};
            case AchievementJumpTarget::EquipMerge: return {Op::MergeEquipUI, Op::HeroEnhanceUI};
            default: return {Op::HeroEnhanceUI, Op::TopUI};
        }
    }
    const TeamUIFirstMode mode = TeamSceneLaunchValues::FirstMode();
    // Used up in the same way: after one opening with MinionList, the next falls back to the hero
    // screen.
    TeamSceneLaunchValues::SetFirstMode(TeamUIFirstMode::Default);
    if (mode == TeamUIFirstMode::MinionList) return {Op::EditMinionsUI, Op::None};
    return {Op::HeroEnhanceUI, Op::None};
}

// Two separate chains, each of which ends by handing over to a world step: TeamTapToGoToWorld1
// leads to WorldTapToBoss2, and TeamTapToGoToWorld2 to WorldTapToBoss3.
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

// Both ranges are inclusive and hold six and five ids, as many as the two chains above have steps.
// An id such as 700046 falls outside. A step added to a chain must be covered here too, or
// EndTutorial() will pass it over.
bool TeamSceneBehaviour::IsTeamTutorial(TutorialId id) {
    const int32_t v = TutorialIdExtension::ToInt(id);
    return (v >= 700040 && v <= 700045) || (v >= 700080 && v <= 700084);
}

// The preloads are not awaited, so the first screen may open before they finish. The loop's token
// is bound to this component and is cancelled when the component is destroyed.
void TeamSceneBehaviour::Start() {
    if (auto* f = EquipCommonIconFactory::Instance()) f->PreloadAsync(256).Forget();
    if (auto* f = CharacterIconFactory::Instance()) f->PreloadAsync(256).Forget();
    MainLoopAsync(engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

// The loop needs no stop here, as its token does that. The hero model and the overlay tween are
// released by hand.
void TeamSceneBehaviour::OnDestroy() {
    if (engine::Object* hero = _heroObjectOnHeroEnhance.Get()) engine::Destroy(hero);
    if (_hasOverlayTween) _overlayTween.Kill();
}

// The hero panel is not among SwitchActiveUI's targets, because both the top and the hero screen
// use it. Its visibility is therefore set apart from the views.
void TeamSceneBehaviour::ShowHeroPanel(bool show) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UIHeroWithEquipSlotBehaviour* panel = facade ? facade->HeroWithEquipSlot.Get() : nullptr;
    if (!panel) return;
    if (show) panel->Show();
    else panel->Hide();
}

Task<void> TeamSceneBehaviour::MainLoopAsync(CancellationToken token) {
    _loopRunning = true;
    // Clears the flag on every way out of the coroutine, exceptions included. The coroutine may be
    // unwound after the component is gone, so self is used only while the alive token still holds
    // true.
    struct Running {
        TeamSceneBehaviour* self;
        std::weak_ptr<bool> alive;
        ~Running() {
            if (auto a = alive.lock(); a && *a) self->_loopRunning = false;
        }
    } running{this, AliveToken()};

    // The callback holds a weak alive token for the same reason: a signal that arrives after the
    // component has gone is ignored.
    engine::rx::Disposable overlayWatch = engine::rx::MessageBroker::Default().Receive<OverlayTextSignal>().Subscribe(
        [this, alive = AliveToken()](const OverlayTextSignal& s) {
            if (auto a = alive.lock(); a && *a) ShowOverlayText(s);
        });
    // Ends the subscription however the loop is left. It keeps a reference, so it must stay
    // declared after overlayWatch, which is then destroyed later.
    struct DisposeOnExit {
        engine::rx::Disposable& d;
        ~DisposeOnExit() { d.Dispose(); }
    } disposeOverlayWatch{overlayWatch};

    _current = TakeFirstFlowInfo();
    try {
        while (!token.IsCancellationRequested()) {
            if (_current.NextOperation() == Op::BackTo) {
                // The state has left the screen; the scene goes soon and cancels the loop.
                auto frame = engine::task::NextFrame(token);
                // Waiting a frame gives control back to the engine; a bare continue would spin
                // here without end.
                co_await frame;
                continue;
            }
            auto state = RunState(_current, token);
            // A cancelled state throws from this await into the catch below. Other exceptions
            // leave the coroutine and end the loop, with both guards above still run.
            TeamSceneFlowInfo next = co_await state;
            _current = std::move(next);
        }
    } catch (const engine::task::OperationCanceledException&) {
        // the team scene went
    }
}

// Puts the view on before the state starts, so a state can count on its view being active.
// Replacements from SetState get the same view. Without a facade no view changes, but the state
// still runs.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::RunState(TeamSceneFlowInfo info, CancellationToken token) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    const Op op = info.NextOperation();
    auto showView = [&](engine::Component* view, bool heroPanel) {
        SwitchActiveUI(view);
        ShowHeroPanel(heroPanel);
    };
    if (facade) {
        switch (op) {
            case Op::TopUI: showView(facade->Top.Get(), true); break;
            case Op::HeroEnhanceUI: showView(facade->HeroDetail.Get(), true); break;
            case Op::EditMinionsUI: showView(facade->MinionEdit.Get(), false); break;
            // Dialogs do not go through SwitchActiveUI, so the view and hero panel beneath them
            // stay as they are. The next full screen closes them.
            case Op::EquipDetailUIFromDirect:
            case Op::EquipDetailUIFromPossessionList:
                if (UITeamDialogBehaviour* group = facade->DialogGroup.Get()) {
                    group->GetObject().SetActive(true);
                    const SaveData::LvEntityPtr unit = TeamState::EntityOf(info.ContextObject());
                    // Only the Sword slot counts as a weapon. A record without a unit gives false
                    // and so shows the general equipment dialog; one of the two roots is on and
                    // the other off.
                    const bool isWeapon = unit && OffsetID::GetEquipSlotType(unit->id) == EquipSlot::Sword;
                    if (auto* o = group->EquipWeaponDialogRoot.Get()) o->SetActive(isWeapon);
                    if (auto* o = group->EquipDialogRoot.Get()) o->SetActive(!isWeapon);
                }
                break;
            case Op::MinionDetailFromDirect:
            case Op::MinionDetailUIFromPossessionList:
                if (UITeamDialogBehaviour* group = facade->DialogGroup.Get()) {
                    group->GetObject().SetActive(true);
                    if (auto* c = group->MinionDialog.Get()) c->GetObject().SetActive(true);
                }
                break;
            case Op::JoinMinionWithChoiceIndexUI: showView(facade->MinionSelectJoinPos.Get(), false); break;
            case Op::MergeEquipUI: showView(facade->EquipMerge.Get(), false); break;
            case Op::DoMergeEquip: showView(facade->EquipMergeResult.Get(), false); break;
            case Op::MergeMinionUI: showView(facade->MinionMerge.Get(), false); break;
            case Op::DoMergeMinion: showView(facade->MinionMergeResult.Get(), false); break;
            default: break;
        }
    }
    // The test of replaced->second skips an empty function, which would throw when called.
    if (auto replaced = _states.find(op); replaced != _states.end() && replaced->second) {
        auto state = replaced->second(info, token);
        co_return co_await state;
    }
    auto state = RunOwnState(std::move(info), token);
    co_return co_await state;
}

// Not a coroutine itself: it picks the state and returns that state's task for RunState to await.
Task<TeamSceneFlowInfo> TeamSceneBehaviour::RunOwnState(TeamSceneFlowInfo info, CancellationToken token) {
    const Op op = info.NextOperation();
    switch (op) {
        case Op::TopUI: return TopUIMainLoopAsyncTask(std::move(info), token);
        case Op::HeroEnhanceUI: return HeroEnhanceUIMainLoopAsyncTask(std::move(info), token);
        case Op::EditMinionsUI: return MinionEditUIMainLoopAsyncTask(std::move(info), token);
        case Op::EquipDetailUIFromDirect:
        case Op::EquipDetailUIFromPossessionList: {
            // Worked out before info is moved into the call. The test must stay the same as in
            // RunState, or the state would drive the dialog that is hidden.
            const SaveData::LvEntityPtr unit = TeamState::EntityOf(info.ContextObject());
            const bool isWeapon = unit && OffsetID::GetEquipSlotType(unit->id) == EquipSlot::Sword;
            return EquipDialogMainLoopAsyncTask(std::move(info), isWeapon, token);
        }
        case Op::MinionDetailFromDirect:
        case Op::MinionDetailUIFromPossessionList: return MinionDialogMainLoopAsyncTask(std::move(info), token);
        case Op::JoinMinionWithChoiceIndexUI: return MinionJoinSelectUIMainLoopAsyncTask(std::move(info), token);
        case Op::MergeEquipUI: return MergeEquipUIMainLoopAsyncTask(std::move(info), token);
        case Op::DoMergeEquip: return MergeEquipResultUIMainLoopAsyncTask(std::move(info), token);
        case Op::MergeMinionUI: return MergeMinionUIMainLoopAsyncTask(std::move(info), token);
        case Op::DoMergeMinion: return MergeMinionResultUIMainLoopAsyncTask(std::move(info), token);
        default: break;
    }
    // No state makes such a record; the hero screen is where every opening lands by default.
    engine::log::Errorf("TeamSceneBehaviour: no screen for {}; showing the hero screen.", ToString(op));
    // The record is a parameter and not a capture because the lambda object dies at the end of
    // this statement, while a coroutine's parameters live in its frame. For HeroLvUp, say, the
    // error is logged and the loop goes on with HeroEnhanceUI.
    return [](TeamSceneFlowInfo) -> Task<TeamSceneFlowInfo> {
        co_return TeamSceneFlowInfo(Op::HeroEnhanceUI, Op::None);
    }(std::move(info));
}

// Makes view the one active screen. With null, all the listed views go off and the 3D roots fall
// back to Default.
void TeamSceneBehaviour::SwitchActiveUI(engine::Component* view) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    if (!facade) return;
    // Filled once, on first use, so the facade's views must be set by then; a view given to the
    // facade later is not switched. Unset handles stay in the list as null and are skipped.
    if (!_uiSwitchTargetsFilled) {
        _uiSwitchTargetsFilled = true;
        _uiSwitchTargetList.reserve(16);
        _uiSwitchTargetList = {facade->Top.Get(),        facade->HeroDetail.Get(),       facade->MinionEdit.Get(),
                               facade->MinionDialog.Get(), facade->MinionSelectJoinPos.Get(), facade->EquipMerge.Get(),
                               facade->EquipMergeResult.Get(), facade->MinionMerge.Get(), facade->MinionMergeResult.Get()};
    }
    // Runs on each switch, so no dialog stays open over the next screen.
    if (UITeamDialogBehaviour* group = facade->DialogGroup.Get()) {
        group->SetActiveAll(false);
        group->GetObject().SetActive(false);
    }
    // A view destroyed since the list was filled is skipped by the alive check below.
    const engine::Object* target = view ? &view->GetObject() : nullptr;
    for (engine::Component* c : _uiSwitchTargetList) {
        if (!c || !c->IsAlive() || c->IsDestroyRequested()) continue;
        // Compares the objects and not the components, since the views differ in type. The target
        // is switched on in the same pass that switches the others off.
        c->GetObject().SetActive(&c->GetObject() == target);
    }
    if (UITeam3dObjectsBehaviour* roots = facade->Root3d.Get()) {
        roots->SetActiveAll(false);
        // A view that needs its own 3D root says so through IModel3dBinder; others, and a null
        // view, get the default root.
        auto* binder = dynamic_cast<IModel3dBinder*>(view);
        roots->SetActiveByBinder(binder ? binder->Bind3d() : TeamUI3dType::Default);
    }
}

void TeamSceneBehaviour::ButtonHaptic() {
    if (auto* haptic = commonHapticButton.Get()) haptic->OnClick();
}

void TeamSceneBehaviour::EndTutorial() {
    // Only a step this screen hosts: ending another screen's step here would lose it.
    const TutorialId next = SaveData::Tutorial::NextTutorialId();
    if (IsTeamTutorial(next)) EndTutorial(next);
}

void TeamSceneBehaviour::EndTutorial(TutorialId tutorialId) {
    if (tutorialId == TutorialId::None) return;
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UITutorialBehaviour* tutorial = facade ? facade->Tutorial.Get() : nullptr;
    if (!tutorial) return;
    // A step outside the two chains has None as its follower. Ending TeamTapToEquip, for example,
    // sets TeamTapToGoToTop2.
    tutorial->EndCurrentAndSetNext(NextTeamTutorialId(tutorialId));
}

// TryGet decides whether the step may begin: when it gives no binder for the id, nothing is shown
// and the result is false.
bool TeamSceneBehaviour::BeginTutorial(TutorialId id, float planeDistance, engine::Image* hole) {
    UIFacadeTeamBehaviour* facade = uiFacade.Get();
    UITutorialBehaviour* tutorial = facade ? facade->Tutorial.Get() : nullptr;
    if (!tutorial) return false;
    TutorialBinderPtr binder;
    if (!TutorialBinderExtension::TryGet(&tutorials, id, binder)) return false;
    // The hole is put into the binder before Begin hands the binder to the overlay.
    if (hole) binder->SetUnMaskImage(0, hole, true);
    // facade cannot be null at this point, because tutorial was taken from it.
    engine::Canvas* canvas = facade->Canvas.Get();
    tutorial->Begin(binder, canvas, canvas ? canvas->WorldCamera() : nullptr, planeDistance);
    return true;
}

// Each signal starts the display anew: full opacity, the new text, then wait, fade and hide. An
// exception ends here as a warning and does not reach the broker that made the call.
void TeamSceneBehaviour::ShowOverlayText(const OverlayTextSignal& signal) {
    try {
        UIFacadeTeamBehaviour* facade = uiFacade.Get();
        UITeamOverlay* overlay = facade ? facade->Overlay.Get() : nullptr;
        if (!overlay) return;
        overlay->GetObject().SetActive(true);
        engine::CanvasGroup* group = overlay->Group.Get();
        // An earlier fade may have left the group at 0, and the text would then be invisible.
        if (group) group->alpha = 1;
        if (auto* text = overlay->TextMesh.Get()) text->SetText(signal.Text);
        // The former sequence must go first, or its fade and its final callback would hide the new
        // text too early.
        if (_hasOverlayTween) _overlayTween.Kill(false);
        engine::tween::Sequence sequence = engine::tween::Sequence::Create();
        sequence.AppendInterval(overlay->DisplayTimeForSecond);
        if (group) sequence.Append(engine::tween::Fade(*group, 0, overlay->FadeTimeForSecond));
        else sequence.AppendInterval(overlay->FadeTimeForSecond);
        // Runs much later, when the overlay may be gone, so it holds a handle and checks it.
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

// Does not stop the loop. That goes on until the scene's object is destroyed and the token is
// cancelled.
void TeamSceneBehaviour::LeaveTeamScene() {
    if (TeamSceneLaunchValues::LoadedByAdditive()) SceneManager::UnloadAdditiveScene(SceneID::TeamUI);
    else SceneManager::LoadScene(SceneID::World, false, TeamUIFirstMode::Default, true);
}

}  // namespace Pellmora::Team

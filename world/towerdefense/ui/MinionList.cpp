/*
 * Runs each opening of the panel as one coroutine, from filling the list to the pick or Back that
 * ends it. MainLoopAsyncTask lists the owned minions, sets up a tutorial step if one is bound,
 * then waits for one tap at a time. Back and a free minion close the panel, while a placed minion
 * is reported and the wait starts again. The token in opening_ ties the waits to this opening, so
 * Close, a new opening or the component's destruction ends them.
 */
#include "world/towerdefense/ui/MinionList.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "data/SaveDataTeam.h"
#include "data/TutorialId.h"
#include "engine/log/Log.h"
#include "engine/rx/RxTask.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"
#include "progression/TutorialFingerAnchor.h"
#include "shell/IconBase.h"
#include "team/CharacterIconFactory.h"
#include "team/UITeamUtility.h"

namespace Pellmora::World::TowerDefense::UI {

using SaveData::LvEntityPtr;
using Team::CharacterIconFactory;
using Team::UIMinionIconBehaviour;

namespace {

// What ended one wait of the panel: a tapped cell's minion, or Back.
struct Choice {
    bool back = false;
    LvEntityPtr minion;
};

}  // namespace

void MinionList::Start() {
    if (CharacterIconFactory* factory = CharacterIconFactory::Instance()) factory->PreloadAsync(PreloadIconCount).Forget();
}

void MinionList::OnDestroy() {
    _onSelectedMinionSubject.Dispose();
    _onClosedSubject.Dispose();
}

// Looks both handles up on each call and gives null when either is gone, so callers test the
// result.
Team::UIMinionItemListBehaviour* MinionList::List() const {
    Team::UIMinionEditBehaviour* view = minionEditView.Get();
    return view ? view->PossessionMinionsList.Get() : nullptr;
}

void MinionList::ListOwnedMinions() {
    Team::UIMinionItemListBehaviour* list = List();
    if (!list) return;
    CharacterIconFactory* factory = CharacterIconFactory::Instance();
    // Emptied first, or cells from an earlier filling would appear twice.
    list->Clear(factory);
    for (const LvEntityPtr& minion : SaveData::Team::PossessionMinionList()) list->CreateWithAddToList(factory, minion);
    // The placed minions come first in this order, so the marking stops at the first other.
    list->Sort(false, 0);
    for (const auto& handle : list->MinionList()) {
        UIMinionIconBehaviour* cell = handle.Get();
        if (!cell) continue;
        // Relies on the sort above: with three placed minions, cells 0 to 2 are marked and cell 3
        // ends the loop. Under another order, placed minions further down would stay unmarked.
        if (!SaveData::Team::IsPlacedMinion(cell->EntityData)) break;
        if (engine::Image* check = cell->CheckImage.Get()) {
            check->GetObject().SetActive(true);
            cell->ColorToDarken();
        }
    }
}

engine::task::Task<void> MinionList::MainLoopAsyncTask() {
    // Ends the wait of an earlier loop, so that two loops do not answer the same tap. That loop
    // leaves through the cancellation handler, which does not call Close and so leaves the new
    // opening alone.
    opening_.Cancel();
    opening_ = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {engine::task::GetCancellationTokenOnDestroy(*this)});
    const engine::task::CancellationToken token = opening_.Token();
    try {
        if (engine::Object* r = root.Get()) r->SetActive(true);
        // Set before the checks below, so that a failure there still reaches Close in the error
        // handler.
        open_ = true;
        Team::UIMinionItemListBehaviour* list = List();
        Team::UIMinionEditBehaviour* view = minionEditView.Get();
        engine::Button* back = view ? view->ButtonBack.Get() : nullptr;
        if (!list || !back) throw std::runtime_error("the panel has no minion list or no Back button");
        ListOwnedMinions();

        auto setup = SetupTutorialAsync(token);
        co_await setup;

        while (true) {
            std::vector<UIMinionIconBehaviour*> cells;
            for (const auto& handle : list->MinionList())
                if (UIMinionIconBehaviour* cell = handle.Get()) cells.push_back(cell);
            auto taps = Team::UITeamUtility::OnClickMinionIconAsObservable(cells).Select([](UIMinionIconBehaviour* cell) {
                return Choice{false, cell ? cell->EntityData : nullptr};
            });
            auto backs = SignalAsObservable(back->onClick, *back).Select([](const engine::rx::Unit&) { return Choice{true, nullptr}; });
            auto choices = taps.Merge(backs);
            auto wait = engine::rx::FirstAsync(choices, token);
            const Choice choice = co_await wait;
            if (choice.back) {
                Close();
                co_return;
            }
            // A tap whose cell is null carries no minion; it is ignored and the wait begins anew.
            if (!choice.minion) continue;
            if (SaveData::Team::IsPlacedMinion(choice.minion)) {
                // Already on the battlefield: the battle says so, and the player may pick again.
                _onSelectedMinionSubject.OnNext(choice.minion);
                continue;
            }
            // Closing first means listeners get the pick with the panel already hidden and its
            // closed signal sent. Close cancels this loop's own token, which does no harm since
            // nothing is awaited afterwards.
            Close();
            _onSelectedMinionSubject.OnNext(choice.minion);
            co_return;
        }
    } catch (const engine::task::OperationCanceledException&) {
        // the panel went with its scene, or was closed from outside: nothing more to do
    } catch (const std::exception& e) {
        // An open panel that no longer listens would leave the places untappable for good.
        engine::log::Errorf("MinionList: {0}", e.what());
        // A listener may throw during the final pick, when the panel is already closed; the test
        // avoids a second closed signal.
        if (open_) Close();
    }
}

engine::task::Task<void> MinionList::SetupTutorialAsync(engine::task::CancellationToken token) {
    TutorialBinderPtr binder;
    size_t iconIndex = 0;
    if (TutorialBinderExtension::TryGet(&_tutorialBinders, TutorialId::TdMinionSelectFirst, binder)) {
        iconIndex = 0;
    } else if (TutorialBinderExtension::TryGet(&_tutorialBinders, TutorialId::TdMinionSelectGotByGacha, binder)) {
        iconIndex = 1;
    } else {
        co_return;
    }
    // The cells are laid out on the next frame; the hole must fall on the cell's place.
    co_await engine::task::NextFrame(token);
    Team::UIMinionItemListBehaviour* list = List();
    // For the second tutorial iconIndex is 1, so a list of one cell (1 <= 1) gets no guide.
    if (!list || list->MinionList().size() <= iconIndex) co_return;
    UIMinionIconBehaviour* cell = list->MinionList()[iconIndex].Get();
    Pellmora::CharacterIcon* icon = cell ? cell->CharacterIcon.Get() : nullptr;
    if (!icon) co_return;
    engine::Image* frame = icon->FrameImage();
    binder->SetUnMaskImage(0, frame, false);
    // The tap beside the portrait, which the finger would otherwise hide.
    if (frame) binder->SetFingerAnchor(&FingerAnchorBesideLabel(*frame)->GetTransform());
    if (UITutorialBehaviour* overlay = uiTutorial.Get())
        overlay->Begin(binder, tutorialCanvas.Get(), tutorialCamera.Get(), TutorialPlaneDistance);
}

// Does not look at open_ itself, so each call sends the closed signal.
void MinionList::Close() {
    opening_.Cancel();
    if (engine::Object* r = root.Get()) r->SetActive(false);
    if (Team::UIMinionItemListBehaviour* list = List()) list->Clear(CharacterIconFactory::Instance());
    // Cleared before the signal, so that listeners find the panel closed and can open it again.
    open_ = false;
    _onClosedSubject.OnNext(engine::rx::Unit{});
}

}  // namespace Pellmora::World::TowerDefense::UI

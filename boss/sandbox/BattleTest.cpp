/*
 * Sets up a small battle in Start: both sides get fixed statuses and are registered with the
 * service, the winner and the buttons are subscribed to, and the battle starts a second later. The
 * component owns the service and its subscriptions and releases both in OnDestroy.
 */
#include "boss/sandbox/BattleTest.h"

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/FromEvent.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancellationToken.h"

using Pellmora::Boss::Domain::UnitKind;
using Pellmora::Boss::Presentation::BattleAgent;

namespace {

engine::task::Task<void> StartAfter(Pellmora::Boss::Presentation::BattleProgressService* service, engine::task::CancellationToken token) {
    auto wait = engine::task::Delay(1.0, token);
    co_await wait;
    service->StartBattle();
}

}  // namespace

void BattleTest::Start() {
    // Handles that no longer resolve are skipped; each agent gets its status before it is
    // registered.
    auto setUp = [this](const std::vector<engine::Handle<BattleAgent>>& side, Pellmora::Status status) {
        for (const auto& h : side) {
            if (BattleAgent* a = h.Get()) {
                a->SetDefaultStatus(status);
                battleProgressService->RegisterAgent(*a);
            }
        }
    };
    setUp(players, Pellmora::Status(1000, 600, 6000, 0));
    setUp(enemies, Pellmora::Status(1000, 600, 200, 3));

    // Subscribed before the start is scheduled, so the result of even a very short battle is
    // logged.
    battleProgressService->BattleCompleteAsObservable()
        .Subscribe([](UnitKind winner) {
            engine::log::Info(engine::format::Format("Complete {0} win", winner == UnitKind::Player ? "Player" : "Enemy"));
        })
        .AddTo(disposables_);
    if (engine::Button* b = pause.Get()) {
        engine::rx::FromEvent(b->onClick)
            .Subscribe([this] {
                engine::log::Info("Pause");
                battleProgressService->Pause();
            })
            .AddTo(disposables_);
    }
    if (engine::Button* b = resume.Get()) {
        engine::rx::FromEvent(b->onClick)
            .Subscribe([this] {
                engine::log::Info("Resume");
                battleProgressService->Resume();
            })
            .AddTo(disposables_);
    }
    // The coroutine holds a bare pointer to a service this component owns, so its wait is tied to
    // this component's destruction token.
    StartAfter(battleProgressService.get(), engine::task::GetCancellationTokenOnDestroy(*this)).Forget();
}

void BattleTest::OnDestroy() {
    // Subscriptions go first, so their handlers are detached by the time the service is disposed.
    disposables_.Dispose();
    battleProgressService->Dispose();
}

#include "pullsword/PullSwordUiManager.h"

#include <memory>
#include <string>
#include <functional>

#include "data/MasterManager.h"
#include "engine/format/Format.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/EventSystem.h"

namespace Pellmora::PullSword {

namespace {

// Waits for the next emission of ev. The handler only notes it: the wait goes on in the frame
// loop, never inside the UI's dispatch.
template <class... Args>
engine::task::Task<void> NextEmission(engine::Event<Args...>& ev, engine::task::CancellationToken token) {
    auto fired = std::make_shared<bool>(false);
    engine::ScopedConnection connection = ev.Connect([fired](Args...) { *fired = true; });
    // Named: a lambda made inside the co_await expression is destroyed twice by GCC 12, which
    // released its copy of `fired` once too often.
    std::function<bool()> isFired = [fired] { return *fired; };
    co_await engine::task::WaitUntil(isFired, token);
}

std::string SwordName(uint64_t swordId) {
    auto master = MasterManager::Instance().EquipMaster();
    auto record = master ? master->GetDataById(swordId) : nullptr;
    return record ? record->Name() : std::string();
}

}  // namespace

void PullSwordUiManager::Awake() {
    if (auto* o = _startUI.Get()) o->SetActive(false);
    if (auto* o = _resultUI.Get()) o->SetActive(false);
}

engine::task::Task<void> PullSwordUiManager::ShowStartUI(engine::task::CancellationToken token) {
    engine::Object* start = _startUI.Get();
    if (start) start->SetActive(true);
    if (engine::Image* tap = _tapArea.Get()) {
        auto* events = tap->GetObject().GetOrAddComponent<engine::PointerEvents>();
        co_await NextEmission(events->onPointerDown, token);
    }
    if (engine::Object* s = _startUI.Get()) s->SetActive(false);
}

engine::task::Task<void> PullSwordUiManager::ShowResultUI(uint64_t swordId, engine::task::CancellationToken token) {
    if (engine::Text* label = _resultMessageLabel.Get())
        label->SetText(engine::format::Format(label->GetText(), SwordName(swordId)));
    if (engine::Object* result = _resultUI.Get()) result->SetActive(true);
    if (engine::Button* next = _nextButton.Get()) co_await NextEmission(next->onClick, token);
}

}  // namespace Pellmora::PullSword

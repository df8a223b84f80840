/*
 * Builds a unit's bar from its side's template and ties the two together: the first death report
 * takes the bar off headUiList and destroys it. AddFollowTarget leaves the bar inactive, Show
 * turns on those listed at that moment, and UpdatePositions has to be called again as units or the
 * camera move. Hit points need no such call, as a watch on NormalizedHp carries them to the bar.
 */
#include "boss/presentation/HeadUIPresenter.h"

#include <algorithm>
#include <stdexcept>

#include "data/OffsetID.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/rx/FrameStreams.h"

namespace Pellmora::Boss::Presentation {

HeadUI* HeadUIPresenter::AddFollowTarget(BattleAgent& unit, Domain::UnitKind side, bool isBoss) {
    const engine::TemplateRef& t = side == Domain::UnitKind::Player  ? playerHeadUITemplate
                                   : side == Domain::UnitKind::Enemy ? enemyHeadUITemplate
                                                                     : nullptr;
    if (side != Domain::UnitKind::Player && side != Domain::UnitKind::Enemy) {
        engine::log::Errorf("HeadUIPresenter: no head bar for side {}", static_cast<int>(side));
        return nullptr;
    }
    if (!t) return nullptr;
    engine::Object* o = t->Instantiate(&GetObject());
    auto* bar = o ? o->GetComponent<HeadUI>() : nullptr;
    if (!bar) return nullptr;
    o->SetName(engine::format::Format("HeadUI {0}", unit.Id()));
    bar->WorldCamera = worldCamera.Get();
    bar->UICamera = uiCamera.Get();
    bar->CanvasRect = canvas ? canvas->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    bar->FollowTarget = unit.HeadUIPosition();
    // The hero's offset wins over isBoss, since the id is checked first.
    if (OffsetID::GetType(unit.Id()) == IdType::Hero) bar->PositionOffset = heroPositionOffset;
    else if (isBoss) bar->PositionOffset = bossPositionOffset;
    else bar->PositionOffset = positionOffset;
    headUiList.emplace_back(bar);
    o->SetActive(false);

    engine::Handle<HeadUI> handle(bar);
    // Both are kept as handles because either object can be gone when a callback runs.
    engine::Handle<BattleAgent> follow(&unit);
    unit.OnDeadAsObservable()
        .First()
        .Subscribe([this, handle](uint64_t) {
            headUiList.erase(std::remove(headUiList.begin(), headUiList.end(), handle), headUiList.end());
            if (HeadUI* b = handle.Get()) engine::Destroy(&b->GetObject());
        })
        .AddTo(*bar);
    // The bar eases to each new value; asking it every frame would cut every ease short.
    engine::rx::EveryValueChanged<float>([follow] {
        const BattleAgent* a = follow.Get();
        return a ? a->NormalizedHp() : 0.f;
    })
        .Skip(1)
        .Subscribe([handle, follow](float hp) {
            // A vanished unit reads as 0 above, which counts as a change; without this check its
            // bar would drain to empty.
            if (!follow) return;
            if (HeadUI* b = handle.Get()) b->SetHp(hp);
        })
        .AddTo(*bar);
    return bar;
}

void HeadUIPresenter::UpdatePositions() {
    // Dead handles must go first, as the sort and the loop below use the handles without a check.
    headUiList.erase(std::remove_if(headUiList.begin(), headUiList.end(), [](const engine::Handle<HeadUI>& h) { return !h; }),
                     headUiList.end());
    // Farthest first, so nearer bars get the higher order: depths 3, 8, 5 become 8, 5, 3 with
    // orders 0, 1, 2. Equal depths keep their order, so those bars do not swap between calls.
    std::stable_sort(headUiList.begin(), headUiList.end(),
                     [](const engine::Handle<HeadUI>& a, const engine::Handle<HeadUI>& b) { return a->TargetZ() > b->TargetZ(); });
    for (size_t i = 0; i < headUiList.size(); ++i) {
        HeadUI* bar = headUiList[i].Get();
        bar->UpdatePosition();
        bar->SetOrder(static_cast<int>(i));
    }
}

void HeadUIPresenter::Show() {
    for (const auto& h : headUiList)
        if (HeadUI* b = h.Get()) b->GetObject().SetActive(true);
}

void HeadUIPresenter::Hide() { GetObject().SetActive(false); }

}  // namespace Pellmora::Boss::Presentation

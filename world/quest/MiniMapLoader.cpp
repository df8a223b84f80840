/*
 * Swaps the mini-map held by a scroll view. The old map goes first, then the zone's template is
 * copied under the viewport, made the scroll content and initialised with the viewport's width.
 * The handle to the shown map is filled last, so it stays empty when the template or its MiniMapUI
 * is not found.
 */
#include "world/quest/MiniMapLoader.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "world/quest/QuestTemplates.h"

namespace Pellmora::World {

std::string MiniMapPath(int32_t zone) { return fmt::format("MiniMap/MiniMap_{:03d}", zone); }

MiniMapUI* MiniMapLoader::Load(int32_t zone, int32_t stage) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return nullptr;
    if (MiniMapUI* old = map_.Get()) engine::Destroy(&old->GetObject());
    map_ = {};
    auto t = QuestTemplates::Load(MiniMapPath(zone));
    if (!t) {
        engine::log::Warningf("Quest zone {} has no mini-map", zone);
        return nullptr;
    }
    engine::RectTransform* viewport = scroll->viewport.Get();
    // Without a separate viewport the scroll view's own rectangle serves as parent and gives the
    // width.
    if (!viewport) viewport = scroll->GetComponent<engine::RectTransform>();
    engine::Object* copy = t->Instantiate(viewport ? &viewport->GetObject() : &scroll->GetObject());
    auto* map = copy->GetComponent<MiniMapUI>();
    if (!map) return nullptr;
    scroll->content = engine::Handle<engine::RectTransform>(copy->GetComponent<engine::RectTransform>());
    map->Init(zone, stage, viewport ? viewport->Size().x : 0.f);
    map_ = engine::Handle<MiniMapUI>(map);
    return map;
}

}  // namespace Pellmora::World

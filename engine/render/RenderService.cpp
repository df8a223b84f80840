/*
 * Keeps the overlays sorted as they are added, so collecting them is a plain walk through the
 * list. Text measuring goes to the backend while one is set and to the built-in estimate
 * otherwise. The screen size is read from Screen on each call and not stored here.
 */
#include "engine/render/RenderService.h"

#include "engine/input/Input.h"

namespace engine {

RenderService& RenderService::Get() { return Engine::Current().GetService<RenderService>(); }

const ITextMeasurer& RenderService::TextMeasurer() const {
    if (backend_) return backend_->TextMeasurer();
    return fallback_;
}

int RenderService::AddOverlay(Overlay overlay, int order) {
    int id = nextOverlay_++;
    // Goes past entries of equal order too, so equals run in the order added: a new 0 among orders
    // 0 and 5 lands between them.
    auto pos = overlays_.begin();
    while (pos != overlays_.end() && pos->order <= order) ++pos;
    overlays_.insert(pos, {id, order, std::move(overlay)});
    return id;
}

void RenderService::RemoveOverlay(int id) {
    for (auto it = overlays_.begin(); it != overlays_.end(); ++it)
        if (it->id == id) { overlays_.erase(it); return; }
}

void RenderService::CollectOverlays(DrawList2D& list) const {
    list.Clear();
    // A copy, so that an overlay may add or remove overlays while it runs.
    auto snapshot = overlays_;
    // Changes made by an overlay take effect at the next collection; one removed during this pass
    // still runs.
    for (auto& o : snapshot)
        if (o.fn) o.fn(list);
}

int RenderService::ScreenWidth() const { return Screen::Width(); }
int RenderService::ScreenHeight() const { return Screen::Height(); }

}  // namespace engine

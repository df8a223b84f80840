/*
 * Rebuilds the markers of a zone map and slides the map sideways to the stage being played.
 * Children whose names are whole numbers count as stages; the rest are passed over.
 */
#include "world/quest/MiniMapUI.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Pellmora::World {

namespace {

// The whole name has to be a number that fits: "12" gives 12, while "12a", an empty name or an
// overflowing number gives nothing.
std::optional<int32_t> StageOf(const std::string& name) {
    int32_t v = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    if (name.empty() || ec != std::errc() || p != name.data() + name.size()) return std::nullopt;
    return v;
}

}  // namespace

void MiniMapUI::Init(int32_t zone, int32_t stage, float viewWidth) {
    for (const auto& h : points_)
        if (MiniMapPointUI* p = h.Get()) engine::Destroy(&p->GetObject());
    points_.clear();
    MiniMapPointUI* pointTemplate = _pointTemplate.Get();
    std::vector<engine::Object*> children = GetObject().Children();
    // Names are compared as text, so "10" comes before "2", and points_ keeps that order.
    std::sort(children.begin(), children.end(),
              [](const engine::Object* a, const engine::Object* b) { return a->Name() < b->Name(); });
    std::optional<float> currentX;
    for (engine::Object* child : children) {
        const auto s = StageOf(child->Name());
        if (!s) continue;
        if (pointTemplate) {
            engine::Object* copy = engine::Instantiate(pointTemplate->GetObject(), child);
            copy->SetName("Point");
            copy->SetActive(true);
            if (auto* point = copy->GetComponent<MiniMapPointUI>()) {
                point->Init(zone, *s, stage - *s);
                points_.emplace_back(point);
            }
        }
        if (*s == stage)
            if (auto* rt = child->GetComponent<engine::RectTransform>()) currentX = rt->AnchoredPosition().x;
    }
    // A map without the stage being played stays where it is.
    if (!currentX) return;
    if (auto* rt = GetObject().GetComponent<engine::RectTransform>()) {
        engine::Vec2 p = rt->AnchoredPosition();
        // A stage at x 450 in a view 600 wide gives 300 - 450 = -150; the height is left alone.
        p.x = viewWidth / 2 - *currentX;
        rt->SetAnchoredPosition(p);
    }
}

}  // namespace Pellmora::World

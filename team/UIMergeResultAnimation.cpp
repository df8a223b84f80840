/*
 * Computes the whole look of a merge result from one time value, so the parts stay in step with
 * the clip. LateUpdate reads the clip's time and hands it to Pose, which does nothing by itself to
 * advance it.
 */
#include "team/UIMergeResultAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Pellmora::Team {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Rises from 0 to 1 and overshoots to about 1.1 on the way, which gives the parts their pop.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
void SetScale(engine::Object* o, float s) {
    if (o) o->GetTransform().SetLocalScale({s, s, 1});
}

}  // namespace

void UIMergeResultAnimation::Pose(float time) {
    const float gather = Clamp01(time / GatherEnd);
    // Squared for a slow start: at 0.4 s gather is 0.5 and eased 0.25, so a part still has 75% of
    // its way to go.
    const float eased = gather * gather;
    for (size_t i = 0; i < Gathering.size(); ++i) {
        engine::Object* o = Gathering[i].Get();
        if (!o) continue;
        o->SetActive(time < FlashEnd);
        const engine::Vec2 from = i < GatherFrom.size() ? GatherFrom[i] : engine::Vec2{};
        if (auto* rt = o->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {from.x * (1 - eased), from.y * (1 - eased)};
        // A small wobble while they gather.
        o->GetTransform().SetLocalEulerAngles({0, 0, std::sin(time * 30.f + static_cast<float>(i)) * 6.f * (1 - gather)});
        SetScale(o, 1 - 0.35f * eased);
    }
    if (engine::Image* flash = Flash.Get()) {
        // A triangle over 0.8 to 1.05 s: alpha is 0 at both ends and 1 at 0.925.
        const float f = time < GatherEnd ? 0 : Clamp01(1 - std::abs((time - (GatherEnd + FlashEnd) / 2) /
                                                                     ((FlashEnd - GatherEnd) / 2)));
        flash->GetObject().SetActive(f > 0);
        engine::Color c = flash->GetColor();
        c.a = f;
        flash->SetColor(c);
        SetScale(&flash->GetObject(), 0.6f + f);
    }
    if (engine::Object* merged = Merged.Get()) {
        merged->SetActive(time >= GatherEnd);
        SetScale(merged, EaseOutBack(Clamp01((time - GatherEnd) / (GrowEnd - GatherEnd))));
    }
    if (engine::Object* name = NameRoot.Get()) SetScale(name, EaseOutBack(Clamp01((time - FlashEnd) / 0.3f)));
    // The stars shown stand centred in their row.
    int shown = 0;
    // Only stars already active count, so whoever sets up the view must activate the right number
    // first.
    for (const auto& star : Stars)
        if (star && star->ActiveSelf()) ++shown;
    int k = 0;
    for (size_t i = 0; i < Stars.size(); ++i) {
        engine::Object* star = Stars[i].Get();
        if (!star || !star->ActiveSelf()) continue;
        // Three stars stand at -52, 0 and 52; two at -26 and 26.
        if (auto* rt = star->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {(static_cast<float>(k) - static_cast<float>(shown - 1) / 2.f) * 52.f, 0};
        // With three stars the pops start at 1.45, 1.57 and 1.69 s and take 0.2 s each.
        SetScale(star, EaseOutBack(Clamp01((time - GrowEnd - StarStep * static_cast<float>(k)) / 0.2f)));
        ++k;
    }
    // Pose only ever turns the hint on; hiding it before a replay is up to the caller.
    if (engine::Object* hint = Hint.Get(); hint && time >= HintAt) hint->SetActive(true);
}

void UIMergeResultAnimation::LateUpdate() {
    const engine::Animation* clip = Clip.Get();
    if (!clip || clip->CurrentClip().empty()) return;
    Pose(clip->Time());
}

}  // namespace Pellmora::Team

/*
 * Switches the shared parts of an icon on and off, and loads its pictures through one cache for
 * the whole process. A copied icon still has to be pointed at its own parts, so the methods that
 * touch them call EnsureBound first, and the first such call does the work whether or not Awake
 * has run. Frames and stars are chosen by rank, while taps come from a graphic looked up on the
 * icon's own object.
 */
#include "shell/IconBase.h"

#include "art/ArtKit.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Pellmora {

namespace IconParts {
void SetShown(engine::Component* part, bool shown) {
    if (part) part->GetObject().SetActive(shown);
}
void SetShown(engine::Object* part, bool shown) {
    if (part) part->SetActive(shown);
}
bool IsShown(const engine::Component* part) { return part && part->GetObject().ActiveSelf(); }
}  // namespace IconParts

IconBase::SpriteCache& IconBase::LoadedSpriteDic() {
    // Built on the first call, so it is ready however early an icon asks.
    static SpriteCache cache = [] {
        SpriteCache c;
        c.reserve(16);
        return c;
    }();
    return cache;
}

engine::SpriteRef IconBase::LoadIconSprite(const std::string& iconFileName) {
    auto& cache = LoadedSpriteDic();
    if (auto it = cache.find(iconFileName); it != cache.end()) return it->second;
    engine::SpriteRef sprite = art::LoadIcon("Icon/" + iconFileName);
    cache.emplace(iconFileName, sprite);
    return sprite;
}

IconBase::IconBase(const IconBase& o)
    : engine::Component(o), _frames(o._frames), _noticeArrow(o._noticeArrow), _rankStars(o._rankStars) {
    for (auto& f : _frames) f.Capture(o.GetObject());
    _noticeArrow.Capture(o.GetObject());
    for (auto& star : _rankStars) star.Capture(o.GetObject());
    // Only copying sets this flag. An icon built directly keeps the references it was given.
    boundPending_ = true;
}

void IconBase::Awake() {
    EnsureBound();
    if (!_tapTarget) _tapTarget = GetComponent<engine::Graphic>();
}

void IconBase::EnsureBound() {
    if (!boundPending_) return;
    // Cleared before the virtual call, so an override that reaches EnsureBound again does not
    // start over.
    boundPending_ = false;
    RebindParts(GetObject());
}

void IconBase::RebindParts(engine::Object& root) {
    for (auto& f : _frames) f.Rebind(root);
    _noticeArrow.Rebind(root);
    for (auto& star : _rankStars) star.Rebind(root);
}

void IconBase::SetFrame(int32_t rank) {
    EnsureBound();
    // Rank 3 shows entry 2, and rank 0 gives -1, which matches no entry. The 64-bit subtraction
    // cannot overflow even for the lowest rank.
    for (size_t i = 0; i < _frames.size(); ++i)
        IconParts::SetShown(_frames[i].Get(), static_cast<int64_t>(i) == static_cast<int64_t>(rank) - 1);
}

void IconBase::HideAll() {
    EnsureBound();
    SetFrame(0);
    SetRankStars(0);
    IconParts::SetShown(_noticeArrow.Get(), false);
}

void IconBase::SetRankStars(int32_t rank) {
    EnsureBound();
    // The lower bound is tested first, since a negative rank cast to size_t would turn huge.
    const int64_t count = rank >= 1 && static_cast<size_t>(rank) <= _rankStars.size() ? rank : 0;
    for (int64_t i = 0; i < static_cast<int64_t>(_rankStars.size()); ++i) {
        engine::Image* star = _rankStars[static_cast<size_t>(i)].Get();
        if (!star) continue;
        const bool shown = i < count;
        IconParts::SetShown(star, shown);
        if (!shown) continue;
        // Anchored in fractions of the icon, so the row scales with the icon's size: stars a
        // little closer than their width, centred whatever their number.
        engine::RectTransform& rt = star->GetRectTransform();
        const float width = rt.anchorMax.x - rt.anchorMin.x;
        // With a width of 0.19 the step is 0.152, so three stars centre on 0.348, 0.5 and 0.652,
        // and two on 0.424 and 0.576.
        const float centre = 0.5f + (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * width * StarSpacing;
        rt.SetAnchorMin({centre - width / 2, rt.anchorMin.y});
        rt.SetAnchorMax({centre + width / 2, rt.anchorMax.y});
    }
}

int32_t IconBase::RankStarCount() {
    EnsureBound();
    int32_t n = 0;
    for (auto& star : _rankStars) n += IconParts::IsShown(star.Get());
    return n;
}

engine::Image* IconBase::FrameImage() {
    EnsureBound();
    for (auto& f : _frames)
        if (IconParts::IsShown(f.Get())) return f.Get();
    return nullptr;
}

void IconBase::SetNoticeArrowActive(bool active) {
    EnsureBound();
    IconParts::SetShown(_noticeArrow.Get(), active);
}

engine::rx::Observable<engine::rx::Unit> IconBase::OnClickAsObservable() {
    // Looked up here as well, since a caller may subscribe before Awake.
    if (!_tapTarget) _tapTarget = GetComponent<engine::Graphic>();
    engine::Graphic* target = _tapTarget.Get();
    if (!target) return engine::rx::Observable<engine::rx::Unit>::Never();
    auto* events = target->GetObject().GetOrAddComponent<engine::PointerEvents>();
    // The events component is also the owner whose lifetime guards the stream.
    return SignalAsObservable(events->onPointerClick, *events);
}

}  // namespace Pellmora

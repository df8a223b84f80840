/*
 * Fills a set of cards with draw results, then shows it and waits for its clip. SetData belongs
 * before ShowAndPlayAsync, because activating the object is what starts the clip. Equipment and
 * minions differ only in their icon lists and share the filling, the name and stars, and the
 * playback.
 */
#include "shop/presentation/GachaAnimation.h"

#include <functional>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/task/Awaitables.h"

namespace Pellmora::Shop::Presentation {

namespace {
template <class Icon>
void FillCards(std::vector<engine::Handle<Icon>>& icons, const std::vector<Domain::GachaResult>& results) {
    // A set with too few cards shows what it can rather than reading past its end.
    if (results.size() > icons.size())
        engine::log::Warning("GachaAnimation: " + std::to_string(results.size()) + " results for " +
                             std::to_string(icons.size()) + " cards");
    // With 10 results and 8 cards the first 8 are shown; with fewer results than cards, the
    // remaining cards keep their earlier content.
    for (size_t i = 0; i < results.size() && i < icons.size(); ++i)
        if (Icon* icon = icons[i].Get()) icon->SetData(results[i]);
}
}  // namespace

engine::task::Task<void> GachaAnimationBase::ShowAndPlayAsync(engine::task::CancellationToken token) {
    GetObject().SetActive(true);
    // Named, not made inside the co_await expression (GCC 12 destroys such temporaries twice).
    std::function<bool()> played = [this] {
        engine::Animation* a = animation.Get();
        // A missing clip counts as played, so the wait ends instead of holding up the sequence.
        return !a || !a->IsPlaying();
    };
    co_await engine::task::WaitUntil(played, token);
}

void GachaAnimationBase::Hide() { GetObject().SetActive(false); }

void GachaAnimationBase::SetNameAndStars(const Domain::GachaResult& result) {
    if (GachaAnimationItemName* n = itemName.Get()) n->SetData(result);
    if (GachaAnimationItemStar* s = itemStar.Get()) s->SetData(result);
}

void EquipGachaAnimation::SetData(const Domain::GachaResult& result) {
    // Wrapped as a list of one, so only the first card is filled.
    FillCards(equipGachaAnimationIcons, {result});
    SetNameAndStars(result);
}
void EquipGachaAnimation::SetData(const std::vector<Domain::GachaResult>& results) {
    FillCards(equipGachaAnimationIcons, results);
}

void MinionGachaAnimation::SetData(const Domain::GachaResult& result) {
    FillCards(minionGachaAnimationIcons, {result});
    SetNameAndStars(result);
}
void MinionGachaAnimation::SetData(const std::vector<Domain::GachaResult>& results) {
    FillCards(minionGachaAnimationIcons, results);
}

}  // namespace Pellmora::Shop::Presentation

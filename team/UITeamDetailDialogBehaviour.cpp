/*
 * Fills the parts shared by the detail dialogs and switches their visibility. Costs and the badge
 * come from UITeamUtility, so the dialogs and the cells follow the same buying rules. Unset scene
 * parts are skipped one by one.
 */
#include "team/UITeamDetailDialogBehaviour.h"

#include "data/SaveData.h"
#include "engine/format/Format.h"
#include "team/UITeamUtility.h"

namespace Pellmora::Team {

void UITeamDetailDialogBehaviour::ShowRankAndName(int32_t rank, const std::string& name) {
    // Rank 3 lights stars 0 to 2 and activates only label 2. The hidden labels get the name as
    // well.
    for (int i = 0; i < RankCount; ++i) {
        if (static_cast<size_t>(i) < ActiveStars.size())
            if (engine::Object* star = ActiveStars[static_cast<size_t>(i)].Get()) star->SetActive(i < rank);
        if (static_cast<size_t>(i) < TextMeshNamesByRank.size())
            if (engine::Text* label = TextMeshNamesByRank[static_cast<size_t>(i)].Get()) {
                label->SetText(name);
                label->GetObject().SetActive(rank == i + 1);
            }
    }
}

void UITeamDetailDialogBehaviour::ShowLevelAndCosts(const SaveData::LvEntity& unit, const std::string& description,
                                                    const RankData& rankRow, const CostData* costRow,
                                                    const char* what) {
    if (engine::Text* t = TextMeshDescription.Get()) t->SetText(description);
    if (engine::Text* t = TextMeshLv.Get()) t->SetText(std::to_string(unit.lv));
    if (engine::Text* t = TextMeshLvMax.Get()) t->SetText(engine::format::Format("/{0}", rankRow.maxLv));
    // At the maximum level both cost texts become "---", though the cost entries are still looked
    // up.
    const bool atMax = unit.lv >= rankRow.maxLv;
    auto costText = [&](int index) {
        // A missing entry counts as price 0 and held 0, which keeps the text plain, not red.
        const Cost* cost = UITeamUtility::GetCostEntry(costRow, index, what);
        const int64_t held = cost ? SaveData::GetUserResource(cost->resourceId) : 0;
        return UITeamUtility::GetCostString(UITeamUtility::PriceOf(cost), held, atMax);
    };
    if (engine::Text* t = TextMeshNeedCoin.Get()) t->SetText(costText(0));
    if (engine::Text* t = TextMeshNeedMaterial.Get()) t->SetText(costText(1));
    UITeamUtility::UpdateBadge(LevelUpIcon.Get(), costRow, &rankRow, &unit);
}

void UITeamDetailDialogBehaviour::PlayShow() {
    engine::Animation* anim = ShowAnimation.Get();
    if (!anim) return;
    // HideByCanvasGroup leaves this same group at alpha 0, so without the reset a reopened dialog
    // could play its clip unseen.
    if (auto* group = anim->GetObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    anim->Play();
}

void UITeamDetailDialogBehaviour::HideByCanvasGroup() {
    engine::Animation* anim = ShowAnimation.Get();
    if (!anim) return;
    if (auto* group = anim->GetObject().GetComponent<engine::CanvasGroup>()) group->alpha = 0;
}

}  // namespace Pellmora::Team

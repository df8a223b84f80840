#pragma once
// The drawn item's name under the cards, styled by rank.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "shop/domain/GachaResult.h"

namespace Pellmora::Shop::Presentation {

// Ranks 1-3 share one look; 4 and 5 have their own.
inline void ShowForRank(engine::Object* rank1To3, engine::Object* rank4, engine::Object* rank5, int32_t rank) {
    if (rank1To3) rank1To3->SetActive(rank >= 1 && rank <= 3);
    if (rank4) rank4->SetActive(rank == 4);
    if (rank5) rank5->SetActive(rank == 5);
}

class GachaAnimationItemName : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Object> rank1To3Text, rank4Text, rank5Text;
    std::vector<engine::Handle<engine::Text>> texts;

    void SetData(const Domain::GachaResult& result) {
        ShowForRank(rank1To3Text.Get(), rank4Text.Get(), rank5Text.Get(), result.Rank());
        for (auto& t : texts)
            if (engine::Text* text = t.Get()) text->SetText(result.Name());
    }
};

class GachaAnimationItemStar : public engine::Component {
public:
    // Set in the scene, in order.
    std::vector<engine::Handle<engine::Object>> stars;

    void SetData(const Domain::GachaResult& result) {
        for (size_t i = 0; i < stars.size(); ++i)
            if (engine::Object* s = stars[i].Get()) s->SetActive(static_cast<int32_t>(i) < result.Rank());
    }
};

}  // namespace Pellmora::Shop::Presentation

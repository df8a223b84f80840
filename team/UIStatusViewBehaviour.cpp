/*
 * Fills a fixed set of rows in order, with each row's active flag marking it as taken, so HideRows
 * must run before a new set is shown.
 */
#include "team/UIStatusViewBehaviour.h"

#include "engine/core/Object.h"

namespace Pellmora {

void UIStatusViewBehaviour::HideRows() {
    for (auto& row : IconTexts)
        if (UIIconTextBehaviour* r = row.Get()) r->GetObject().SetActive(false);
}

void UIStatusViewBehaviour::ShowRow(const std::string& text, int kind) {
    for (auto& row : IconTexts) {
        UIIconTextBehaviour* r = row.Get();
        if (!r || r->GetObject().ActiveSelf()) continue;
        r->GetObject().SetActive(true);
        if (engine::Text* t = r->TextMesh.Get()) t->SetText(text);
        // An out-of-range kind keeps the row's previous sprite.
        if (engine::Image* icon = r->Icon.Get(); icon && kind >= 0 && static_cast<size_t>(kind) < IconImages.size())
            icon->SetSprite(IconImages[static_cast<size_t>(kind)]);
        return;
    }
}

}  // namespace Pellmora

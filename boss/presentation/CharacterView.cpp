/*
 * Passes hit points, skill value and icon on to the widgets set in the scene and skips those left
 * empty. The sliders are written without notification, so their listeners stay quiet, and the
 * hit-point bar starts full.
 */
#include "boss/presentation/CharacterView.h"

#include "engine/core/Object.h"

namespace Pellmora::Boss::Presentation {

void CharacterView::Awake() {
    if (engine::Slider* s = hp.Get()) s->SetValueWithoutNotify(1);
}

float CharacterView::HpValue() const { return hp ? hp->Value() : 0.f; }
float CharacterView::SpValue() const { return sp ? sp->Value() : 0.f; }

void CharacterView::SetHp(float value) {
    if (engine::Slider* s = hp.Get()) s->SetValueWithoutNotify(value);
}

void CharacterView::SetSp(float value) {
    if (engine::Slider* s = sp.Get()) s->SetValueWithoutNotify(value);
}

void CharacterView::SetIcon(uint64_t id, int32_t rank) {
    if (CharacterIcon* icon = characterIcon.Get()) icon->Init(id, rank);
}

void CharacterView::SetGrayOut() {
    // The tint multiplies the current colour, so a second pass would darken it again: a channel of
    // 1 goes to 0.35, then to about 0.12.
    if (grayedOut_) return;
    grayedOut_ = true;
    engine::Object* root = characterIcon ? &characterIcon->GetObject() : (iconImage ? &iconImage->GetObject() : nullptr);
    if (!root) return;
    for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true)) {
        engine::Color c = image->color;
        image->color = engine::Color(c.r * grayOut.r, c.g * grayOut.g, c.b * grayOut.b, c.a);
    }
}

}  // namespace Pellmora::Boss::Presentation

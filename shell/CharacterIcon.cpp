/*
 * Shows a portrait with either the hero's frame or a rank's frame and stars. The copy constructor
 * records where the parts sit, and RebindParts finds them again in the copy's tree.
 */
#include "shell/CharacterIcon.h"

#include <string>

#include "data/OffsetID.h"

namespace Pellmora {

CharacterIcon::CharacterIcon(const CharacterIcon& o)
    : Clonable(o), _characterImage(o._characterImage), _heroFrame(o._heroFrame) {
    _characterImage.Capture(o.GetObject());
    _heroFrame.Capture(o.GetObject());
}

void CharacterIcon::RebindParts(engine::Object& root) {
    IconBase::RebindParts(root);
    _characterImage.Rebind(root);
    _heroFrame.Rebind(root);
}

void CharacterIcon::Init(uint64_t id, int32_t rank) {
    // Hiding first lets one icon be filled repeatedly: a hero's frame does not stay on when the
    // next id is a minion.
    HideAll();
    if (auto* image = _characterImage.Get()) {
        image->SetSprite(LoadIconSprite(std::to_string(id)));
        IconParts::SetShown(image, true);
    }
    if (OffsetID::GetType(id) == IdType::Hero) {
        IconParts::SetShown(_heroFrame.Get(), true);
    } else {
        SetFrame(rank);
        SetRankStars(rank);
    }
}

void CharacterIcon::HideAll() {
    IconBase::HideAll();
    IconParts::SetShown(_characterImage.Get(), false);
    IconParts::SetShown(_heroFrame.Get(), false);
}

}  // namespace Pellmora

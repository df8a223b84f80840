#pragma once
// A hero or minion portrait in its rank frame (the hero has a frame of its own).
#include <cstdint>

#include "engine/ui/Graphic.h"
#include "shell/ChildRef.h"
#include "shell/IconBase.h"

namespace Pellmora {

class CharacterIcon : public engine::Clonable<CharacterIcon, IconBase> {
public:
    CharacterIcon() = default;
    CharacterIcon(const CharacterIcon& o);

    // Set in the template.
    ChildRef<engine::Image> _characterImage;
    ChildRef<engine::Image> _heroFrame;

    // The portrait of the id; the hero's frame for the hero, else the frame and stars of the rank.
    void Init(uint64_t id, int32_t rank);
    void HideAll() override;

protected:
    void RebindParts(engine::Object& root) override;
};

}  // namespace Pellmora

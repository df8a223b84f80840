#pragma once
// The rows of status bonuses in a detail dialog, each with the pictogram of its kind.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "team/UIIconTextBehaviour.h"

namespace Pellmora {

class UIStatusViewBehaviour : public engine::Component {
public:
    // Kinds of the pictograms.
    static constexpr int AttackKind = 0;
    static constexpr int DefenseKind = 1;
    static constexpr int HpKind = 2;

    // Set in the scene.
    engine::Handle<engine::Text> LvTextMesh;  // carries what the scene gives it
    std::vector<engine::Handle<UIIconTextBehaviour>> IconTexts;
    std::vector<engine::SpriteRef> IconImages;  // by kind

    void HideRows();
    // Shows the next hidden row from the first with the text and the pictogram of the kind;
    // nothing when every row is in use.
    void ShowRow(const std::string& text, int kind);
};

}  // namespace Pellmora

#pragma once
// A hit-point bar over every unit's head. A bar follows its unit on screen, eases to each new
// hit-point value, draws over the bars of units farther away, and goes the moment its unit
// reports its death.
#include <vector>

#include "boss/domain/UnitKind.h"
#include "boss/presentation/BattleAgent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "shell/HeadUI.h"

namespace Pellmora::Boss::Presentation {

class HeadUIPresenter : public engine::Component {
public:
    // Set in the scene.
    engine::Vec2 heroPositionOffset{0, 0};
    engine::Vec2 bossPositionOffset{0, 0};
    engine::Vec2 positionOffset{0, 0};
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Camera> worldCamera;
    engine::Handle<engine::Camera> uiCamera;
    engine::TemplateRef playerHeadUITemplate;
    engine::TemplateRef enemyHeadUITemplate;

    // A bar for the unit (hidden until Show); null for a side other than the two.
    HeadUI* AddFollowTarget(BattleAgent& unit, Domain::UnitKind side, bool isBoss);
    // Places every bar over its unit, nearer units' bars on top.
    void UpdatePositions();
    void Show();
    void Hide();
    const std::vector<engine::Handle<HeadUI>>& Bars() const { return headUiList; }

private:
    std::vector<engine::Handle<HeadUI>> headUiList;
};

}  // namespace Pellmora::Boss::Presentation

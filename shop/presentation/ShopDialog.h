#pragma once
// A dialog of the shop (the emerald shortage and the two chest details): opens with its clip
// and closes on its close button, a tap on the backdrop behind it or the back key.
#include <functional>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Pellmora::Shop::Presentation {

class ShopDialog : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Image> bgScreen;
    engine::Handle<engine::Animation> appearAnimation;
    engine::Handle<engine::Button> hideButton;

    engine::rx::Observable<engine::rx::Unit> OnHideClickAsObservable();
    // Opens; onComplete runs once the opening clip has played.
    void Show(std::function<void()> onComplete = {});
    void Hide();

protected:
    void Start() override;
};

class EmeraldShortageDialog : public ShopDialog {};
class EquipmentChestDetailDialog : public ShopDialog {};
class SummonsDetailsDialog : public ShopDialog {};

}  // namespace Pellmora::Shop::Presentation

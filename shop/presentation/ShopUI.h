#pragma once
// The shop screen: four draw buttons, two chest-detail buttons, the special offer with its
// countdown, the back button, the dialogs over their dimming layer and a message banner.
// It only reports what the player asks for; ShopScene decides.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/MessageBanner.h"
#include "shop/domain/GachaRequestParam.h"
#include "shop/presentation/BlackScreen.h"
#include "shop/presentation/ShopDialog.h"

namespace Pellmora::Shop::Presentation {

class ShopUI : public engine::Component {
public:
    // A tapped draw button is heard again only after this long.
    static constexpr double ButtonThrottleSeconds = 1;

    // Set in the scene.
    engine::Handle<BlackScreen> blackScreen;
    engine::Handle<ShopDialog> emeraldShortageDialog, equipmentChestDetailDialog, summonsDetailsDialog;
    engine::Handle<MessageBanner> messageBanner;
    engine::Handle<engine::Button> equip1Button, equip10Button, equipInfoButton;
    engine::Handle<engine::Button> minion1Button, minion10Button, minionInfoButton;
    engine::Handle<engine::Button> specialOfferButton, backButton;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::RectTransform> effectOrigin;

    engine::rx::Observable<Domain::GachaRequestParam> OnRequestGachaAsObservable() const {
        return onRequestGachaSubject.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> OnSpecialOfferClickAsObservable();
    engine::rx::Observable<engine::rx::Unit> OnBackButtonClickAsObservable();
    engine::RectTransform* EffectOrigin() const { return effectOrigin.Get(); }

    // "2:05:09" for 2 h 5 min 9 s.
    void SetSpecialOfferTime(engine::TimeSpan span);
    void SetSpecialOfferEnable(bool enable);
    void ShowEmeraldShortageDialog();
    void ShowEquipmentChestDetailDialog();
    void ShowSummonsDetailsDialog();
    void ShowMessageBanner(const std::string& text);

protected:
    void Start() override;

private:
    void OpenDialog(ShopDialog* dialog);
    void BindRequest(engine::Button* button, Domain::GachaRequestParam request);

    engine::rx::Subject<Domain::GachaRequestParam> onRequestGachaSubject;
};

}  // namespace Pellmora::Shop::Presentation

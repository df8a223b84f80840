#pragma once
// The shop scene's controller: owns the shop's rules for the visit, turns the screen's
// requests into paid and granted draws, runs the special offer and the shop's two tutorial
// steps, and starts the draw animations.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shop/domain/GachaRequestParam.h"
#include "shop/domain/ShopModel.h"
#include "shop/presentation/EffectService.h"
#include "shop/presentation/ShopUI.h"

namespace Pellmora::Shop::Application {

class ShopScene : public engine::Component {
public:
    static constexpr const char* AdNotReadyMessage = "Something went wrong, try it later";

    // Set in the scene.
    engine::Handle<Presentation::ShopUI> shopUI;
    engine::Handle<Presentation::EffectService> effectService;
    bool useNoRandomGacha = false;

    void ProcessGacha(const Domain::GachaRequestParam& request);
    void UpdateSpecialOffer();
    void OnCloseReward(bool rewarded);

    Domain::ShopModel* GetShopModel() const { return shopModel.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void OnSpecialOfferClick();
    void OnBackClick();

    std::unique_ptr<Domain::ShopModel> shopModel;
    // A video is on screen; its result has not come back yet.
    bool adPending_ = false;
};

}  // namespace Pellmora::Shop::Application

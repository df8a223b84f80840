#pragma once
// What the shop scene does with a draw request and with the end of the special offer's video,
// without any of its screen: the scene shows the shortage dialog, the banner, the animations
// and the particles from what these report. Grants (and the saves of the owned lists) are
// complete when these return, so an animation cut short loses nothing.
#include <vector>

#include "engine/time/DateTime.h"
#include "shop/domain/GachaRequestParam.h"
#include "shop/domain/GachaResult.h"
#include "shop/domain/ShopModel.h"

namespace Pellmora::Shop::Application {

struct GachaOutcome {
    enum class Kind {
        Ignored,          // a kind or quantity the shop does not sell; nothing happened
        EmeraldShortage,  // too few emeralds; nothing spent or drawn
        Unavailable,      // no item of that kind can be drawn; nothing spent
        Drawn,            // paid, drawn and granted
        TutorialDrawn,    // the tutorial's fixed minion, granted (played as a single-minion draw)
    };

    Kind kind = Kind::Ignored;
    // The request the animation should play: for the tutorial draw, a single minion whatever
    // was tapped.
    Domain::GachaRequestParam played;
    std::vector<Domain::GachaResult> results;
};

namespace ShopProcess {

// During the shop's tutorial steps (700140, 700136) any request gives the tutorial minion for
// 300 emeralds, taken when they are there; otherwise the request is priced, checked, paid,
// drawn and granted.
GachaOutcome ProcessGacha(Domain::ShopModel& model, const Domain::GachaRequestParam& request);

// Ends tutorial step 700141 (rewarded or not); when rewarded, grants the 300 free emeralds, sets
// the next offer 3 hours from now and counts the special-offer achievement. True when granted.
bool OnCloseReward(Domain::ShopModel& model, bool rewarded, engine::DateTime now);

}  // namespace ShopProcess
}  // namespace Pellmora::Shop::Application

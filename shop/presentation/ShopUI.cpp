/*
 * Wires the shop's buttons once in Start: hide clicks of the dialogs take the dimming layer down,
 * the draw buttons feed one request subject, and the info buttons open their dialogs directly.
 * Special offer and back clicks are handed out as streams for the caller to subscribe to. Widget
 * handles are tested before use, so a widget left unset costs only its own function.
 */
#include "shop/presentation/ShopUI.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/ui/BackKey.h"
#include "shell/IconBase.h"

namespace Pellmora::Shop::Presentation {

using Domain::GachaRequestParam;
using engine::rx::Observable;
using engine::rx::Unit;

namespace {
Observable<Unit> ClicksOf(engine::Button* button) {
    // A missing button gives a stream that stays silent, so callers can chain operators and
    // subscribe without a null test.
    if (!button) return Observable<Unit>::Never();
    return SignalAsObservable(button->onClick, *button);
}
}  // namespace

void ShopUI::Start() {
    std::vector<Observable<Unit>> hides;
    for (ShopDialog* d : {emeraldShortageDialog.Get(), equipmentChestDetailDialog.Get(), summonsDetailsDialog.Get()})
        if (d) hides.push_back(d->OnHideClickAsObservable());
    if (!hides.empty())
        engine::rx::Merge(std::move(hides))
            .Subscribe([this](Unit) {
                if (BlackScreen* b = blackScreen.Get()) b->Hide();
            })
            .AddTo(*this);

    using Kind = GachaRequestParam::GachaItemKind;
    using Quantity = GachaRequestParam::GachaQuantity;
    BindRequest(equip1Button.Get(), {Kind::Equips, Quantity::Single});
    BindRequest(equip10Button.Get(), {Kind::Equips, Quantity::Ten});
    BindRequest(minion1Button.Get(), {Kind::Minion, Quantity::Single});
    BindRequest(minion10Button.Get(), {Kind::Minion, Quantity::Ten});

    ClicksOf(equipInfoButton.Get()).Subscribe([this](Unit) { ShowEquipmentChestDetailDialog(); }).AddTo(*this);
    ClicksOf(minionInfoButton.Get()).Subscribe([this](Unit) { ShowSummonsDetailsDialog(); }).AddTo(*this);
}

// The throttle window belongs to one button. After a tap at 0 s, a second tap on the same button
// at 0.4 s is dropped, while a tap on another draw button at 0.4 s still sends its request.
void ShopUI::BindRequest(engine::Button* button, GachaRequestParam request) {
    // Real time: a double tap must not buy twice even while the game clock stands still.
    ClicksOf(button)
        .ThrottleFirst(ButtonThrottleSeconds, engine::task::DelayType::Realtime)
        .Subscribe([this, request](Unit) { onRequestGachaSubject.OnNext(request); })
        .AddTo(*this);
}

Observable<Unit> ShopUI::OnSpecialOfferClickAsObservable() { return ClicksOf(specialOfferButton.Get()); }
Observable<Unit> ShopUI::OnBackButtonClickAsObservable() {
    // The back key does what the back button does, under the same guards (an open dialog, a
    // draw animation or a tutorial step that waits for another button keeps it from the button).
    if (!backButton.Get()) return Observable<Unit>::Never();
    return ClicksOf(backButton.Get())
        .Merge(engine::ui::OnBackAsObservable(GetObject(), engine::Handle<engine::Selectable>(backButton)));
}

void ShopUI::SetSpecialOfferTime(engine::TimeSpan span) {
    if (engine::Text* t = timeText.Get())
        t->SetText(engine::format::Format("{0}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds()));
}

void ShopUI::SetSpecialOfferEnable(bool enable) {
    if (engine::Button* b = specialOfferButton.Get()) b->GetObject().SetActive(enable);
}

// A null dialog returns before the layer is shown; otherwise the shop would stay dimmed with no
// dialog whose hide click could clear it.
void ShopUI::OpenDialog(ShopDialog* dialog) {
    if (!dialog) return;
    if (BlackScreen* b = blackScreen.Get()) b->Show();
    dialog->Show();
}

void ShopUI::ShowEmeraldShortageDialog() { OpenDialog(emeraldShortageDialog.Get()); }
void ShopUI::ShowEquipmentChestDetailDialog() { OpenDialog(equipmentChestDetailDialog.Get()); }
void ShopUI::ShowSummonsDetailsDialog() { OpenDialog(summonsDetailsDialog.Get()); }

void ShopUI::ShowMessageBanner(const std::string& text) {
    MessageBanner* banner = messageBanner.Get();
    if (!banner) return;
    // Set before Show, so the banner does not come up with the previous message.
    banner->SetText(text);
    banner->Show();
}

}  // namespace Pellmora::Shop::Presentation

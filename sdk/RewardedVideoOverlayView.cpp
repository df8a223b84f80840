/*
 * Builds the modal screen for the desktop ad service's simulated video and keeps its countdown
 * current. Create lays out the objects and runs a first Update; each Update copies the overlay's
 * countdown text into the label, or destroys the objects once the overlay is no longer open. The
 * close button and the back key both call the service's CloseVideo, so the view keeps no video
 * state of its own.
 */
#include "sdk/RewardedVideoOverlayView.h"

#include "engine/core/Object.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "sdk/DesktopAdService.h"
#include "sdk/Services.h"

namespace sdk {
namespace {

DesktopAdService* Service() { return dynamic_cast<DesktopAdService*>(Services().ads.get()); }

engine::RectTransform* Place(engine::Object* o, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                             engine::Vec2 position) {
    auto* rt = o->GetOrAddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

engine::Text* Label(engine::Object* parent, const char* name, const std::string& text, float size, engine::Vec2 box,
                    engine::Vec2 position, engine::Color color) {
    auto* o = engine::Object::Create(name, parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, box, position);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = color;
    // The close button's label covers the whole button, so as a touch target it could take the
    // button's taps.
    t->raycastTarget = false;
    return t;
}

}  // namespace

RewardedVideoOverlayView* RewardedVideoOverlayView::Create() {
    auto* root = engine::Object::Create(ObjectName);
    engine::DontDestroyOnLoad(root);
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;

    // The dimmed layer takes every touch, so nothing of the game beneath can be tapped.
    auto* dim = engine::Object::Create("Dim", root);
    Place(dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    dim->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.85f);

    // Children are placed from the panel's centre, which leaves 150 units above and below: the
    // title spans 65 to 125, the countdown -40 to 60, the button -125 to -65.
    auto* panel = engine::Object::Create("Panel", root);
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 300}, {0, 0});
    panel->AddComponent<engine::Image>()->color = engine::Color::FromRgb(0x2b3a55);

    const auto white = engine::Color::White();
    Label(panel, "Title", RewardedVideoOverlay::Title, 34, {380, 60}, {0, 95}, white);
    auto* countdown = Label(panel, "Countdown", "", 72, {200, 100}, {0, 10}, engine::Color::FromRgb(0xffd54a));

    auto* close = engine::Object::Create("CloseButton", panel);
    Place(close, {0.5f, 0.5f}, {0.5f, 0.5f}, {180, 60}, {0, -95});
    close->AddComponent<engine::Image>()->color = engine::Color::FromRgb(0xe0564b);
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->onClick.Connect([] {
        if (auto* s = Service()) s->CloseVideo();
    });
    Label(close, "Label", RewardedVideoOverlay::CloseText, 28, {180, 60}, {0, 0}, white);

    auto* view = root->AddComponent<RewardedVideoOverlayView>();
    // The back key closes the video early, as its close button does.
    engine::ui::OnBackAsObservable(*root, engine::Handle<engine::Selectable>(closeButton))
        .Subscribe([] {
            if (auto* s = Service()) s->CloseVideo();
        })
        .AddTo(*view);
    view->countdown_.Reset(countdown);
    // Fills the label now, so the handle must be set first. The overlay must already be open, or
    // this call destroys the new objects.
    view->Update();
    return view;
}

void RewardedVideoOverlayView::Update() {
    auto* service = Service();
    if (!service || !service->Overlay().IsOpen()) {
        engine::Destroy(&GetObject());
        return;
    }
    if (auto* t = countdown_.Get()) t->text = service->Overlay().CountdownText();
}

}  // namespace sdk

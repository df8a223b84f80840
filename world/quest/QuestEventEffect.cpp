/*
 * Turns each drop signal into a burst of particles that is then pulled towards a HUD element.
 * Start looks up the particle systems and the UI camera and subscribes; each signal moves the
 * holder, restarts both systems and hands them to the attractor. All pulls of one drop share a
 * cancellation source, which the next drop or OnDestroy cancels.
 */
#include "world/quest/QuestEventEffect.h"

#include "engine/rx/MessageBroker.h"
#include "engine/ui/Canvas.h"
#include "shell/ParticleSystemExtension.h"
#include "world/quest/QuestItemDropSignal.h"

namespace Pellmora::World {

namespace {

// A child with the right name but no particle system is passed over; null when none fits.
engine::ParticleSystem* ChildSystem(engine::Object& holder, std::string_view name) {
    for (engine::Object* child : holder.Children())
        if (child->Name() == name)
            if (auto* ps = child->GetComponent<engine::ParticleSystem>()) return ps;
    return nullptr;
}

// The outermost canvas above the element.
engine::Canvas* RootCanvasOf(engine::Object* o) {
    engine::Canvas* found = nullptr;
    // Each canvas met on the way up replaces the one before, so the last one kept is the
    // outermost.
    for (; o; o = o->Parent())
        if (auto* c = o->GetComponent<engine::Canvas>()) found = c;
    return found;
}

}  // namespace

void QuestEventEffect::Start() {
    if (engine::Object* holder = _itemDropParticle.Get()) {
        _coinParticle = engine::Handle<engine::ParticleSystem>(ChildSystem(*holder, "Coin"));
        _expParticle = engine::Handle<engine::ParticleSystem>(ChildSystem(*holder, "Exp"));
    }
    if (engine::RectTransform* target = _attractTarget.Get()) {
        engine::Canvas* canvas = RootCanvasOf(&target->GetObject());
        // On an overlay canvas _uiCamera stays empty, which AttractionPoint reads as "already a
        // screen point".
        if (canvas && canvas->renderMode != engine::Canvas::RenderMode::ScreenSpaceOverlay)
            _uiCamera = engine::Handle<engine::Camera>(canvas->WorldCamera());
    }
    // The callback holds a bare this, so OnDestroy has to dispose the subscription.
    engine::rx::MessageBroker::Default()
        .Receive<QuestItemDropSignal>()
        .Subscribe([this](const QuestItemDropSignal& s) { PlayItemDropParticle(s.ParticlePos); })
        .AddTo(subscriptions_);
}

void QuestEventEffect::OnDestroy() {
    subscriptions_.Dispose();
    attraction_.Cancel();
}

engine::Vec3 QuestEventEffect::AttractionPoint() const {
    engine::RectTransform* target = _attractTarget.Get();
    if (!target) return {};
    const engine::Vec3 position = target->Position();
    engine::Camera* main = engine::Camera::Main();
    if (!main) return position;
    // A UI element's position on an overlay canvas is its screen point already; on a camera
    // canvas the UI camera tells where it shows.
    engine::Vec3 screen = position;
    if (engine::Camera* ui = _uiCamera.Get()) screen = ui->WorldToScreenPoint(position);
    // Only x and y come from the screen point; the depth is set to 1, whatever the element's own
    // depth.
    return main->ScreenToWorldPoint({screen.x, screen.y, 1});
}

void QuestEventEffect::PlayItemDropParticle(engine::Vec3 position) {
    engine::Object* holder = _itemDropParticle.Get();
    if (!holder) return;
    holder->SetActive(true);
    holder->GetTransform().SetPosition(position);
    // A new drop takes over the pull of whatever is still flying from the last one.
    attraction_.Cancel();
    // Linked to this component's destruction as well, so a pull does not outlive it.
    attraction_ = engine::task::CancellationTokenSource::CreateLinkedTokenSource(
        {engine::task::GetCancellationTokenOnDestroy(*this)});
    // Worked out once per drop, so coins and experience fly to the same fixed point.
    const engine::Vec3 point = AttractionPoint();
    for (const auto& system : {_coinParticle, _expParticle}) {
        engine::ParticleSystem* ps = system.Get();
        if (!ps) continue;
        Boss::Presentation::ParticleSystemExtension::ReStart(ps, true);
        if (QuestParticleAttractor* attractor = _attractor.Get())
            attractor->Attract(system, point, attraction_.Token()).Forget();
    }
}

}  // namespace Pellmora::World

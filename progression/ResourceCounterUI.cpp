#include "progression/ResourceCounterUI.h"

#include <algorithm>

#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/MessageBroker.h"
#include "progression/EmeraldUtility.h"
#include "progression/QuestUtility.h"
#include "progression/StaminaUtility.h"

namespace Pellmora::Header {

void ResourceCounterUI::Start() {
    AnimationCounterUI* counter = _animCounter.Get();
    if (counter) counter->Set(StartValue());
    _lastWatched = Watched();
    _watching = true;

    engine::rx::MessageBroker::Default()
        .Receive<HeaderSignal>()
        .Subscribe([this](const HeaderSignal& signal) {
            if (signal.Type != Type()) return;
            AnimationCounterUI* c = _animCounter.Get();
            if (!c || c->Current() >= Watched()) return;
            ParticleAttractorController* attractor = _attractor.Get();
            if (!attractor) {
                // Nothing to fly: show the gain at once rather than never.
                PlayWatched();
                return;
            }
            BeforeBurst(signal);
            attractor->Show(signal.ParticlePos);
        })
        .AddTo(*this);
    if (ParticleAttractorController* attractor = _attractor.Get())
        attractor->OnAttractedAsObservable()
            .Subscribe([this] { PlayWatched(); })
            .AddTo(*this);
}

void ResourceCounterUI::Update() {
    if (!_watching) return;
    AnimationCounterUI* c = _animCounter.Get();
    if (!c) return;
    const int32_t now = Watched();
    if (now != _lastWatched) {
        _lastWatched = now;
        if (_autoUpdate || now < c->Current()) {
            c->Play(now);
            OnCounted();
        }
    }
    // A rise waits for the burst that announces it, but never longer than a burst may fly: a
    // gain that no screen announced (or whose particles were lost) is shown all the same.
    if (_riseDeadline.Due(c->Current() < now)) PlayWatched();
}

// Reads the value at the moment of the roll, so changes made while the particles flew are
// included.
void ResourceCounterUI::PlayWatched() {
    if (AnimationCounterUI* c = _animCounter.Get()) c->Play(Watched());
    OnCounted();
}

int32_t CoinUI::Watched() const { return SaveData::GetUserResource(UserResourceType::Coin); }

int32_t EmeraldUI::Watched() const { return EmeraldUtility::Emerald(); }
// After a gain the previous total is the smaller one, so the gain stays hidden until announced;
// after spending, the current total is shown.
int32_t EmeraldUI::StartValue() const { return std::min(EmeraldUtility::Emerald(), EmeraldUtility::PrevEmerald()); }
void EmeraldUI::OnCounted() { EmeraldUtility::ResetPrevEmerald(); }

int32_t RedGemUI::Watched() const { return SaveData::GetUserResource(UserResourceType::CharacterExp); }

int32_t StaminaUI::Watched() const { return StaminaUtility::Stamina(); }

void StaminaUI::Start() {
    if (!RemoteConfigManager::IsManualQuest()) {
        GetObject().SetActive(false);
        return;
    }
    if (engine::Text* max = _staminaMaxLabel.Get()) max->SetText(engine::format::Format("/{0}", StaminaUtility::StaminaMax));
    ResourceCounterUI::Start();
    // Fills the label now instead of leaving it as built until the first timer tick.
    UpdateTimeLabel();
    // Real time: the countdown keeps going while the battle is paused.
    engine::rx::Interval(TimerPeriodSeconds, engine::task::DelayType::Realtime)
        .Subscribe([this](int64_t) { UpdateTimeLabel(); })
        .AddTo(*this);
}

void StaminaUI::UpdateTimeLabel() {
    engine::Text* label = _timeLabel.Get();
    if (!label) return;
    if (StaminaUtility::IsFull()) {
        label->GetObject().SetActive(false);
        return;
    }
    label->GetObject().SetActive(true);
    const engine::TimeSpan left = StaminaUtility::NextRecoveryTime();
    // The time left is at most 10 minutes, so the minutes part needs no hours beside it: 9 minutes
    // 5 seconds reads 09:05.
    label->SetText(engine::format::Format("{0:D2}:{1:D2}", left.Minutes(), left.Seconds()));
}

void StaminaUI::BeforeBurst(const HeaderSignal& signal) {
    // A publisher that leaves the count unset (-1) keeps the burst as built: a burst of no
    // particles would never arrive, and the gain would never be shown.
    if (signal.ParticleNum <= 0) return;
    if (ParticleAttractorController* attractor = _attractor.Get()) attractor->SetParticleNum(signal.ParticleNum);
}

}  // namespace Pellmora::Header

#pragma once
// The header's resource counters. Each watches its saved value every frame: a drop is shown at
// once; a rise is shown at once only when the counter updates automatically, else when some
// screen announces it with a HeaderSignal of the counter's type, after the particles flown
// from the announced position have arrived, and at the latest BurstArrivalTimeoutSeconds after
// the counter saw it, announced or not.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "progression/AnimationCounterUI.h"
#include "progression/HeaderDeadline.h"
#include "progression/HeaderSignal.h"
#include "shell/ParticleAttractorController.h"

namespace Pellmora::Header {

class ResourceCounterUI : public engine::Component {
public:
    engine::Handle<AnimationCounterUI> _animCounter;
    engine::Handle<ParticleAttractorController> _attractor;
    bool _autoUpdate = false;

    virtual HeaderSignal::SignalType Type() const = 0;
    // The saved value the counter stands for.
    virtual int32_t Watched() const = 0;

protected:
    void Start() override;
    void Update() override;
    // The value shown when the header starts.
    virtual int32_t StartValue() const { return Watched(); }
    // After every roll to the watched value.
    virtual void OnCounted() {}
    virtual void BeforeBurst(const HeaderSignal&) {}
    void PlayWatched();

private:
    int32_t _lastWatched = 0;
    bool _watching = false;
    // A rise not shown yet is shown when this is due, whether or not its burst came.
    HeaderDeadline _riseDeadline;
};

class CoinUI : public ResourceCounterUI {
public:
    HeaderSignal::SignalType Type() const override { return HeaderSignal::SignalType::Coin; }
    int32_t Watched() const override;
};

// Emeralds gained since any emerald counter last counted up wait for a signal (or the deadline).
class EmeraldUI : public ResourceCounterUI {
public:
    HeaderSignal::SignalType Type() const override { return HeaderSignal::SignalType::Emerald; }
    int32_t Watched() const override;

protected:
    int32_t StartValue() const override;
    void OnCounted() override;
};

// Character experience.
class RedGemUI : public ResourceCounterUI {
public:
    HeaderSignal::SignalType Type() const override { return HeaderSignal::SignalType::CharacterExp; }
    int32_t Watched() const override;
};

// Only shown in the manual quest mode; with the countdown to the next point.
class StaminaUI : public ResourceCounterUI {
public:
    static constexpr double TimerPeriodSeconds = 0.5;

    engine::Handle<engine::Text> _staminaMaxLabel;
    engine::Handle<engine::Text> _timeLabel;

    HeaderSignal::SignalType Type() const override { return HeaderSignal::SignalType::Stamina; }
    int32_t Watched() const override;
    void UpdateTimeLabel();

protected:
    void Start() override;
    void BeforeBurst(const HeaderSignal& signal) override;
};

}  // namespace Pellmora::Header

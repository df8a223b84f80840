/*
 * Shows the saved level and experience on a label and a slider, and rolls the slider when they
 * change. _level and _exp hold what was last shown, and comparing them with the save is how a
 * change is noticed. Signals, arriving particles and the frame update all lead to PlayExpSlider,
 * which does nothing once a change is shown, so the first to come wins.
 */
#include "progression/PlayerLevelUI.h"

#include <string>

#include "data/SaveData.h"
#include "engine/core/Object.h"
#include "engine/rx/MessageBroker.h"
#include "engine/tween/UiShortcuts.h"
#include "progression/HeaderSignal.h"
#include "progression/PlayerLvUtility.h"

namespace Pellmora::Header {

namespace {
int32_t SavedExp() { return SaveData::GetUserResource(UserResourceType::PlayerExp); }
}  // namespace

// The top level is tested first because the rate is 0 when its row asks for no experience, which
// would show an empty bar.
float PlayerLevelUI::BarValue() { return PlayerLvUtility::IsLevelMax() ? 1.f : PlayerLvUtility::GetExpRate(); }

void PlayerLevelUI::Awake() {
    _level = SaveData::PlayerLevel();
    _exp = SavedExp();
    if (engine::Text* label = _playerLevelLabel.Get()) label->SetText(std::to_string(_level));
    if (engine::Slider* slider = _expSlider.Get()) slider->SetValueWithoutNotify(BarValue());
    if (_autoUpdate) return;  // followed in Update

    engine::rx::MessageBroker::Default()
        .Receive<HeaderSignal>()
        .Subscribe([this](const HeaderSignal& signal) {
            if (signal.Type != HeaderSignal::SignalType::PlayerLevel) return;
            if (ParticleAttractorController* attractor = _attractor.Get()) {
                attractor->Show(signal.ParticlePos);
            } else {
                PlayExpSlider();  // nothing to fly: show it at once rather than never
            }
        })
        .AddTo(*this);
    if (ParticleAttractorController* attractor = _attractor.Get())
        attractor->OnAttractedAsObservable()
            .Subscribe([this] { PlayExpSlider(); })
            .AddTo(*this);
}

void PlayerLevelUI::Update() {
    if (_autoUpdate) {
        PlayExpSlider();
        return;
    }
    // A change waits for the burst that announces it, but never longer than a burst may fly.
    if (_changeDeadline.Due(SaveData::PlayerLevel() != _level || SavedExp() != _exp)) PlayExpSlider();
}

void PlayerLevelUI::PlayExpSlider() {
    const int32_t level = SaveData::PlayerLevel();
    const int32_t exp = SavedExp();
    if (level == _level && exp == _exp) return;
    if (_tween.IsActive()) _tween.Kill(true);
    engine::Slider* slider = _expSlider.Get();
    // Read after the old tween is killed, so the roll starts where that left the bar. Reaching
    // level 5 with 30 of 120 experience rolls from 0 to 0.25.
    const float from = (level == _level && slider) ? slider->Value() : 0.f;
    const float to = BarValue();
    // Stored before the slider check, so without a slider the change still counts as shown.
    _level = level;
    _exp = exp;
    if (engine::Text* label = _playerLevelLabel.Get()) label->SetText(std::to_string(_level));
    if (!slider) return;
    slider->SetValueWithoutNotify(from);
    _tween = engine::tween::Value(*slider, to, Duration).SetLink(GetObject());
}

}  // namespace Pellmora::Header

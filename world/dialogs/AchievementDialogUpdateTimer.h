#pragma once
// The countdown to a category's next reset of its achievements, as hours:mm:ss.
#include <cstdint>
#include <string>

#include "data/ProgressionMasters.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Graphic.h"

namespace Pellmora::World {

class AchievementDialogUpdateTimer : public engine::Component {
public:
    static constexpr double IntervalSeconds = 0.5;

    // Set in the scene.
    engine::Handle<engine::Text> _timeLabel;

    void Init(AchievementCategory category);
    void UpdateTimeLabel();

    // The time left until target, never below zero: the days when there are any, then hours,
    // minutes and seconds ("7:05:09", "5 days 23:00:00").
    static std::string CountdownText(engine::DateTime target, engine::DateTime now);

protected:
    void OnDestroy() override { _disposable.Dispose(); }

private:
    AchievementCategory _category = AchievementCategory::Main;
    engine::rx::CompositeDisposable _disposable;
};

}  // namespace Pellmora::World

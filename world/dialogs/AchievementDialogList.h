#pragma once
// One page's list of achievements: a row per record of the category, claimable rows first and
// claimed ones last, each with its text, reward, progress and one of claim, go, in progress or
// complete.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ProgressionMasters.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/CommonIcon.h"

namespace Pellmora::World {

class AchievementDialogCell : public engine::Component {
public:
    // Set in the template.
    engine::Handle<engine::Text> _textLabel;
    engine::Handle<CommonIcon> _rewardIcon;
    engine::Handle<engine::Slider> _progressSlider;
    engine::Handle<engine::Text> _progressLabel;
    engine::Handle<engine::Object> _progressMaxBar;
    engine::Handle<engine::Button> _claimButton;
    engine::Handle<engine::Object> _inProgressButton;
    engine::Handle<engine::Button> _goButton;
    engine::Handle<engine::Object> _complete;

    // The bound record's id; 0 without one.
    uint64_t Id() const { return _data ? _data->id : 0; }
    void Init(std::shared_ptr<const AchievementData> data);
    void UpdateCell();
    // Sends the reward's flight: achievement items to the page's gauge, coins, emeralds and
    // player experience to the header.
    void SendHeaderSignal(uint64_t rewardId);

    // The record's text with every "{0}" replaced by the target; any other brace stays as written.
    static std::string FillTarget(const std::string& text, int32_t target);

protected:
    void OnDestroy() override { _disposable.Dispose(); }

private:
    void Claim();
    std::shared_ptr<const AchievementData> _data;
    engine::rx::CompositeDisposable _disposable;
};

class AchievementDialogList : public engine::Component {
public:
    // Set in the scene: the row recipe (never built under the parent, which is emptied) and
    // the parent that lays the rows out.
    engine::TemplateRef _cellTemplate;
    engine::Handle<engine::RectTransform> _cellParent;

    void Init(AchievementCategory category);
    // Refreshes every row and puts claimable rows first, completed rows last.
    void UpdateList();

    const std::vector<engine::Handle<AchievementDialogCell>>& Cells() const { return _cells; }
    // The order key of a row: -1 claimable, +1 completed, 0 otherwise.
    static int OrderKey(uint64_t achievementId);

protected:
    void OnDestroy() override { _disposable.Dispose(); }

private:
    AchievementCategory _category = AchievementCategory::Main;
    std::vector<engine::Handle<AchievementDialogCell>> _cells;
    engine::rx::CompositeDisposable _disposable;
};

}  // namespace Pellmora::World

#pragma once
// The three result screens of the boss battle: the win (with the stage's rewards and the way
// on), the loss (with the way to the team screen) and the new minion won.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boss/presentation/IUIView.h"
#include "data/BattleMasters.h"
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/CommonIcon.h"

namespace Pellmora::Boss::Presentation {

// What the three views share: activation, the appear animation and its wait.
class ResultViewBase : public engine::Component, public IUIView {
public:
    engine::Handle<engine::Animation> appearAnimation;

    // Activates the view, plays its appear animation and, after the clip's length (in game
    // time), runs the completion; nothing runs once the view is gone.
    void Show(std::function<void()> completion) override;
    void Hide() override;

    // "Wave {0}" with the position as "zone-wave", as the world screen names it.
    static std::string StageText(const QuestData& quest);

protected:
    virtual void OnAppeared() {}
    virtual void OnHide() {}
    static engine::rx::Observable<engine::rx::Unit> Clicks(const engine::Handle<engine::Button>& button);

private:
    uint64_t showSerial_ = 0;
};

class WinView : public ResultViewBase {
public:
    engine::Handle<engine::Button> next;
    engine::Handle<engine::Button> nextBattle;
    engine::Handle<engine::Object> effect;
    engine::Handle<CommonIcon> commonIconTemplate;
    engine::Handle<engine::RectTransform> rewardIconParent;
    engine::Handle<engine::Text> stageText;

    // Four reward icons (coin, character, equipment and player experience, whatever the
    // amounts) and the next-battle button; sends the boss-complete event.
    void SetData(const QuestData& quest, bool nextBattleShown);
    const std::vector<engine::Handle<CommonIcon>>& RewardIcons() const { return rewardIcons_; }

    engine::rx::Observable<engine::rx::Unit> OnNextAsObservable() const { return Clicks(next); }
    engine::rx::Observable<engine::rx::Unit> OnNextBattleAsObservable() const { return Clicks(nextBattle); }

protected:
    void OnAppeared() override;
    void OnHide() override;

private:
    std::vector<engine::Handle<CommonIcon>> rewardIcons_;
};

class LoseView : public ResultViewBase {
public:
    engine::Handle<engine::Button> next;
    engine::Handle<engine::Button> upgrade;
    engine::Handle<engine::Text> stageText;

    // Sends the boss-failed event.
    void SetData(const QuestData& quest);

    engine::rx::Observable<engine::rx::Unit> OnNextAsObservable() const { return Clicks(next); }
    engine::rx::Observable<engine::rx::Unit> OnUpgradeAsObservable() const { return Clicks(upgrade); }
};

class NewMinionView : public ResultViewBase {
public:
    engine::Handle<engine::Button> next;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::RawImage> image;

    // The name is shown as it is written (no tags, no placeholders read in it).
    void SetData(const std::string& minionName, engine::RenderTextureRef texture);

    engine::rx::Observable<engine::rx::Unit> OnNextAsObservable() const { return Clicks(next); }
};

}  // namespace Pellmora::Boss::Presentation

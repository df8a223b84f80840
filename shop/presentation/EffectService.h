#pragma once
// Shows what a draw gave, after it has been paid and granted: the chest opening (equipment) or
// the summoning (minions), then the cards until the player taps. All UI input is off while a
// sequence plays, so neither a new draw nor the back button can be used meanwhile. Also flies
// the special offer's emeralds to the header.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"
#include "shop/domain/GachaResult.h"
#include "shop/infrastructure/AnimatorCompleteEventTrigger.h"
#include "shop/presentation/GachaAnimation.h"

namespace Pellmora::Shop::Presentation {

class EffectService : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Object> backGroundCanvas;
    engine::Handle<engine::Object> equipGachaAnimationParent;
    engine::Handle<EquipGachaAnimation> singleEquipGachaAnimation, tenEquipGachaAnimation;
    engine::Handle<Infrastructure::AnimatorCompleteEventTrigger> chestBoxAnimation;
    float minionGachaStartDelayTimeSec = 1.2f;
    engine::Handle<engine::Object> summonAnimation;
    engine::Handle<engine::Object> minionGachaAnimationParent;
    engine::Handle<MinionGachaAnimation> singleMinionGachaAnimation, tenMinionGachaAnimation;

    engine::task::Task<void> PlaySingleEquipAsync(Domain::GachaResult result);
    engine::task::Task<void> PlayTenEquipsGachaAnimationAsync(std::vector<Domain::GachaResult> results);
    engine::task::Task<void> PlaySingleMinionGachaAnimationAsync(Domain::GachaResult result);
    engine::task::Task<void> PlayTenMinionGachaAnimationAsync(std::vector<Domain::GachaResult> results);

    void PlaySingleEquipGachaAnimation(const Domain::GachaResult& result);
    void PlayTenEquipsGachaAnimation(const std::vector<Domain::GachaResult>& results);
    void PlaySingleMinionGachaAnimation(const Domain::GachaResult& result);
    void PlayTenMinionGachaAnimation(const std::vector<Domain::GachaResult>& results);

    // Sends the header's emerald counter its particles from the origin's place on screen.
    void PlayEmeraldParticle(const engine::RectTransform* origin);

    // Completes on the first frame the primary pointer goes down, with a medium haptic.
    engine::task::Task<void> WaitTapScreenAsync(engine::task::CancellationToken token);

    void EventSystemEnabled(bool enabled);
    bool IsPlaying() const { return playing_ > 0; }

    engine::rx::Observable<engine::rx::Unit> OnAnimationFinishedAsObservable() const {
        return _onAnimationFinishedSubject.AsObservable();
    }

protected:
    void OnDestroy() override;

private:
    engine::task::Task<void> PlayEquipAsync(std::vector<Domain::GachaResult> results, bool ten);
    engine::task::Task<void> PlayMinionAsync(std::vector<Domain::GachaResult> results, bool ten);
    engine::task::Task<void> WaitForTurn(engine::task::CancellationToken token);
    void Finish();

    engine::rx::Subject<engine::rx::Unit> _onAnimationFinishedSubject;
    // Sequences started and not yet ended; they play one after another.
    int playing_ = 0;
    bool busy_ = false;
};

}  // namespace Pellmora::Shop::Presentation
